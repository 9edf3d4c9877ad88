/*
 * Builds the outbox's sign-out step: it deletes the account's rows through OutboxStore, then the
 * photo folder of each id that came back.
 */
#include "app/core/outbox/application/outbox_sign_out.h"

#include "app/core/outbox/data/outbox_store.h"

namespace {

QCoro::Task<void> clearAccount(std::shared_ptr<LocalDb> db, std::shared_ptr<OutboxFiles> files, SessionEnd end,
                               std::optional<qint64> account) {
    if (!db) throw SignOutKept("no local database; the outbox photos are kept");
    if (end != SessionEnd::signedOut || !account) co_return;
    OutboxStore outbox(db);
    // Once the rows are gone, these ids are all that links the account to its photo folders.
    const QStringList ids = co_await outbox.clearAccount(*account);
    if (files)
        for (const QString& id : ids) files->remove(id);
}

}  // namespace

SignOutWork outboxSignOutWork(std::shared_ptr<LocalDb> db, std::shared_ptr<OutboxFiles> files) {
    // clearAccount takes its arguments by value, so a suspended call keeps its own shared
    // pointers.
    return [db = std::move(db), files = std::move(files)](SessionEnd end, std::optional<qint64> account) {
        return clearAccount(db, files, end, account);
    };
}
