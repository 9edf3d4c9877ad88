#pragma once
// Decides when the running app works through its outbox: when an account is signed in (also at start), when the
// online state turns from offline to online (then every queued item at once), on resume, and when the next item
// falls due. One timer points at the earliest due item, never less than 5 s ahead; it is re-armed whenever the
// items change. Every reaction runs in a later microtask, after the change that caused it.
#include "app/core/outbox/application/outbox_actions.h"
#include "app/core/outbox/application/outbox_background.h"
#include "framework/platform/app_timer.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class OutboxCoordinator : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kMinimumDelay{5};

    OutboxCoordinator(std::shared_ptr<OutboxActions> actions,
                      std::function<std::shared_ptr<OutboxBackground>()> background,
                      std::function<std::optional<qint64>()> accountId, QObject* parent = nullptr);
    ~OutboxCoordinator() override;

    // Fed by the listeners of the container (or a test).
    void accountChanged(std::optional<qint64> accountId);
    void onlineChanged(bool previous, bool next);
    void itemsChanged();
    void resumed();
    void dispose();

    bool timerArmed() const { return timer_.isActive(); }
    std::chrono::milliseconds timerDelay() const { return std::chrono::milliseconds(timer_.interval()); }

    QCoro::Task<void> kick(bool now = false);
    QCoro::Task<void> schedule();

private:
    void later(std::function<void()> work);

    std::shared_ptr<OutboxActions> actions_;
    std::function<std::shared_ptr<OutboxBackground>()> background_;
    std::function<std::optional<qint64>()> accountId_;
    fw::AppTimer timer_;
    bool disposed_ = false;
};
