#pragma once
// The outbox's background-work hook: how a platform's background task runner learns of the signed-in account
// and of each newly armed timer. This build has no runner, so both operations complete at once and do nothing.
#include <QCoro/QCoroTask>
#include <optional>

class OutboxBackground {
public:
    virtual ~OutboxBackground() = default;
    virtual QCoro::Task<void> accountChanged(std::optional<qint64> accountId) {
        Q_UNUSED(accountId);
        co_return;
    }
    virtual QCoro::Task<void> nextAttemptScheduled() { co_return; }
};

// The background job: sends the waiting writes of the account named by the preference "background_account",
// over the stored-session client, apart from the running app. Nothing starts it on this build. True when the
// job is done, false when the runner should run it again later.
QCoro::Task<bool> runBackgroundSync();
