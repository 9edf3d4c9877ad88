/*
 * Sends one account's waiting writes apart from the running app and answers whether the job is
 * finished. The account number comes from a preference and the HTTP client from the stored
 * session; without either the job counts as done. The database is opened for this one run, and
 * both it and the client are closed after the send, whether it returned or failed with a
 * std::exception.
 */
#include "app/core/outbox/application/outbox_background.h"

#include "app/core/network/api_client.h"
#include "app/core/network/stored_session.h"
#include "app/core/offline/local_db.h"
#include "app/core/outbox/application/outbox_sender.h"
#include "app/core/outbox/application/outbox_sync.h"
#include "app/core/outbox/data/outbox_files.h"
#include "app/core/registry/background_work.h"
#include "app/core/storage/app_prefs.h"
#include "framework/async/detach.h"
#include "framework/platform/app_folders.h"

#include <QDebug>

namespace {

QCoro::Task<bool> sendFor(qint64 accountId, std::shared_ptr<ApiClient> client, std::shared_ptr<LocalDb> db,
                          std::shared_ptr<AppPrefs> prefs) {
    auto files = std::make_shared<OutboxFiles>([] { return fw::AppFolders::support(); });
    auto store = std::make_shared<OutboxStore>(db);
    OutboxSync sync(accountId, makeOutboxSender(client, files), store);
    const QList<OutboxAttempt> attempts = co_await sync.run(true);
    // One retry decides the whole answer: attempts of sent, retry, sent leave this true, so the
    // job answers false and is run again.
    bool retry = false;
    for (const auto& a : attempts) {
        if (std::holds_alternative<OutboxSent>(a)) files->remove(attemptItem(a).id);
        if (std::holds_alternative<OutboxRetry>(a)) retry = true;
    }
    if (const auto& refresh = backgroundWork().refreshWidgets) {
        // A widget failure is only logged, so it cannot turn a finished send into another run.
        try {
            co_await refresh(client, accountId, prefs);
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Background widgets: ") + fw::describe(std::current_exception());
        }
    }
    co_return !retry;
}

}  // namespace

QCoro::Task<bool> runBackgroundSync() {
    auto prefs = co_await StoredSessionDeps::system().openPrefs();
    std::optional<qint64> accountId;
    if (prefs) {
        if (auto text = prefs->getString(QStringLiteral("background_account"))) {
            // Text such as "12x" leaves ok false, so no account is set and nothing is sent.
            bool ok = false;
            qint64 v = text->toLongLong(&ok);
            if (ok) accountId = v;
        }
    }
    auto http = co_await storedSessionClient(
        StoredSessionOptions{std::chrono::milliseconds(15000), std::chrono::milliseconds(30000)});
    if (!accountId || !http) co_return true;
    auto client = std::make_shared<ApiClient>(http);
    auto db = LocalDb::open();
    bool answer = false;
    // A catch handler cannot co_await, so it only records the answer and the closing follows
    // below.
    try {
        answer = co_await sendFor(*accountId, client, db, prefs);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Background sync: ") + QString::fromUtf8(e.what());
        answer = false;
    }
    co_await db->close();
    http->close();
    co_return answer;
}
