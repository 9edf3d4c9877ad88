#pragma once
// The revalidation of one screen's data keys: when the screen becomes current, every 60 s while it stays current
// and the app is in the foreground, and after every resume and return to online.
#include "app/core/data/data_refresher.h"
#include "app/core/utils/app_lifecycle.h"
#include "framework/platform/app_timer.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>
#include <optional>

class RevalidateController : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollInterval{60'000};

    RevalidateController(std::shared_ptr<DataRefresher> refresher, DataKeySet keys,
                         std::shared_ptr<AppLifecycle> lifecycle = nullptr, QObject* parent = nullptr);

    // Current = shown and visible (not in a hidden tab or an off-stage subtree) and the current route.
    void setCurrent(bool current);
    std::optional<bool> current() const { return current_; }
    bool isPolling() const { return timer_.isActive(); }
    // For tests: one tick of the poll.
    void pollTick();

    // "name" or "name(id)" texts, as QML declares keys.
    static DataKeySet parseKeys(const QStringList& texts);

private:
    std::shared_ptr<DataRefresher> refresher_;
    DataKeySet keys_;
    std::shared_ptr<AppLifecycle> lifecycle_;
    std::optional<bool> current_;
    fw::AppTimer timer_;
};
