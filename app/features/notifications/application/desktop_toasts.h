#pragma once
// The system toast facility as the poller sees it, and its one implementation, which reaches the host's toast
// layer (Windows toasts, or the desktop's notification service) over the window channel.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DesktopToasts {
public:
    using TapHandler = std::function<void(std::optional<QString> payload)>;
    virtual ~DesktopToasts() = default;
    // Prepares the facility once; the handler gets the payload of a tapped toast.
    virtual QCoro::Task<void> initialize(TapHandler handler) = 0;
    virtual QCoro::Task<void> show(int id, QString title, QString body, QString payload) = 0;
    // Takes back every toast this run showed.
    virtual QCoro::Task<void> withdraw() = 0;
};

class WindowsToasts : public DesktopToasts {
public:
    static inline const QString kDisplayName = QStringLiteral("Kivora");
    static inline const QString kAppUserModelId = QStringLiteral("Brantol.Kivora");
    static inline const QString kActivatorId = QStringLiteral("0f6b5e2a-2e4c-4d3a-9d58-0f1f2c8a4b71");

    QCoro::Task<void> initialize(TapHandler handler) override;
    QCoro::Task<void> show(int id, QString title, QString body, QString payload) override;
    QCoro::Task<void> withdraw() override;
    bool ready() const { return ready_; }

private:
    bool ready_ = false;
    bool initializing_ = false;
};

// Kept for the whole run: the facility is initialized at most once.
extern const fw::Provider<std::shared_ptr<DesktopToasts>> desktopToastsProvider;
