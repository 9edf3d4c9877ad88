/*
 * Manages one photo folder per queued write under the outbox folder: keep fills it, isOwnPhoto
 * checks a path against its layout, and the remaining functions find or delete folders. Ids pass
 * isCanonicalUuid before they become part of a path, so a name such as .. cannot lead out of the
 * outbox. The static functions take the folder as an argument and do not call supportFolder_.
 */
#include "app/core/outbox/data/outbox_files.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

OutboxFiles::OutboxFiles(std::function<QString()> supportFolder) : supportFolder_(std::move(supportFolder)) {}

QString OutboxFiles::outboxFolder() const { return supportFolder_() + QStringLiteral("/outbox"); }

QString OutboxFiles::itemFolder(const QString& itemId) const {
    if (!isCanonicalUuid(itemId)) throw std::invalid_argument("Not an outbox item id");
    return outboxFolder() + QStringLiteral("/") + itemId;
}

bool OutboxFiles::isOwnPhoto(const QString& path) const {
    // Both paths are cleaned first, so one with .. in it is judged by where it leads. The slash
    // after root keeps out a sibling folder such as outbox2.
    const QString root = QDir::cleanPath(outboxFolder());
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(root + QStringLiteral("/"))) return false;
    const QStringList rest = clean.mid(root.size() + 1).split(u'/');
    static const QRegularExpression photo(QStringLiteral("^[0-9]+\\.jpg$"));
    return rest.size() == 2 && isCanonicalUuid(rest[0]) && photo.match(rest[1]).hasMatch();
}

QList<OutboxPhoto> OutboxFiles::keep(const QString& itemId, const QList<OutboxPhotoInput>& photos,
                                     fw::Instant time) const {
    QList<OutboxPhoto> kept;
    if (photos.isEmpty()) return kept;
    const QString folder = itemFolder(itemId);
    if (!QDir().mkpath(folder)) throw std::runtime_error("Cannot create the outbox photo folder");
    for (int n = 0; n < photos.size(); ++n) {
        const QString target = folder + QStringLiteral("/%1.jpg").arg(n);
        // QFile::copy does not overwrite, so a file left by an earlier keep for the same id has to
        // go first.
        QFile::remove(target);
        if (!QFile::copy(photos[n].localPath, target)) throw std::runtime_error("Cannot copy a photo into the outbox");
        OutboxPhoto p{target, photos[n].uploadId, std::nullopt};
        if (p.uploadId) p.uploadedAt = time;
        kept.append(p);
    }
    return kept;
}

void OutboxFiles::remove(const QString& itemId) const {
    try {
        // itemFolder throws for a bad id, which then gets logged; removeIn alone would skip it
        // silently.
        if (!removeIn(QFileInfo(itemFolder(itemId)).path(), {itemId}))
            throw std::runtime_error("cannot delete the folder");
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Outbox files: ") + QString::fromUtf8(e.what());
    }
}

QStringList OutboxFiles::itemIdsIn(const QString& outboxFolder, const QDateTime& changedBefore) {
    const QFileInfo root(outboxFolder);
    if (!root.isDir() || root.isSymLink()) return {};
    QStringList ids;
    // System is needed to list links whose target is gone, which Qt otherwise leaves out.
    const auto entries =
        QDir(outboxFolder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!isCanonicalUuid(entry.fileName())) continue;
        if (entry.isSymLink()) ids.append(entry.fileName());
        else if (entry.isDir() && (!changedBefore.isValid() || entry.lastModified() < changedBefore))
            ids.append(entry.fileName());
    }
    return ids;
}

bool OutboxFiles::removeIn(const QString& outboxFolder, const QStringList& itemIds) {
    // Below, each deletion stands before && all, so one failure does not stop the remaining ids
    // from being tried. An id with no entry does not count as a failure.
    bool all = true;
    for (const QString& id : itemIds) {
        if (!isCanonicalUuid(id)) continue;
        const QString path = outboxFolder + QStringLiteral("/") + id;
        const QFileInfo entry(path);
        // A link would lead removeRecursively into its target, outside the outbox.
        if (entry.isSymLink()) all = QFile::remove(path) && all;
        else if (entry.isDir()) all = QDir(path).removeRecursively() && all;
    }
    return all;
}

void OutboxFiles::deleteAll() const {
    QDir folder(outboxFolder());
    // A folder that does not exist counts as deleted.
    if (folder.exists() && !folder.removeRecursively()) throw std::runtime_error("Cannot delete the outbox folder");
}
