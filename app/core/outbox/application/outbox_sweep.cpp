/*
 * Lists the item folders that are old enough on a worker thread, asks the store for its ids, and
 * deletes the folders without a row, again on a worker. With no such folder the database is not
 * queried at all.
 */
#include "app/core/outbox/application/outbox_sweep.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDebug>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

QCoro::Task<QStringList> sweepOutboxOrphans(std::shared_ptr<OutboxStore> store, std::shared_ptr<OutboxFiles> files) {
    const QString folder = files->outboxFolder();
    // Against the file system's own times, so the machine's clock and not the app's.
    const QDateTime changedBefore = QDateTime::currentDateTimeUtc().addSecs(-kOutboxSweepAge.count());
    const QStringList folders =
        co_await QtConcurrent::run([folder, changedBefore] { return OutboxFiles::itemIdsIn(folder, changedBefore); });
    if (folders.isEmpty()) co_return QStringList();
    // Read after the folders are listed, so a write that stored its row in between counts as an
    // owner. The ids cover every account, so another account's photos are kept.
    const QStringList rows = co_await store->ids();
    const QSet<QString> owned(rows.begin(), rows.end());
    QStringList orphans;
    for (const QString& id : folders) {
        if (!owned.contains(id)) orphans.append(id);
    }
    if (orphans.isEmpty()) co_return orphans;
    const bool removed =
        co_await QtConcurrent::run([folder, orphans] { return OutboxFiles::removeIn(folder, orphans); });
    qDebug().noquote() << QStringLiteral("[kivora.outbox] photo folders without a row deleted: %1%2")
                              .arg(orphans.size())
                              .arg(removed ? QString() : QStringLiteral(" (some could not be deleted)"));
    co_return orphans;
}
