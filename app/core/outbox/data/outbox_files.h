#pragma once
// The outbox's own copies of the photos of queued writes: "<app-support>/outbox/<item id>/<n>.jpg". Item ids
// become folder names only when they are canonical lower-case UUIDs, and nothing outside "outbox/<id>/" is ever
// read for upload or deleted.
#include "app/core/outbox/domain/outbox_item.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

// A photo handed to a write: its local file and, when the photo queue already uploaded it, its upload id.
struct OutboxPhotoInput {
    QString localPath;
    std::optional<QString> uploadId;
};

class OutboxFiles {
public:
    explicit OutboxFiles(std::function<QString()> supportFolder);

    QString outboxFolder() const;
    // Throws std::invalid_argument for an id that is not a canonical lower-case UUID.
    QString itemFolder(const QString& itemId) const;
    // True when path is "<outbox>/<canonical id>/<digits>.jpg" and stays there after resolving "." and "..".
    bool isOwnPhoto(const QString& path) const;

    // Copies the photos to "<item folder>/<n>.jpg"; an upload id is kept with the given time as its upload time.
    // No photos: no folder. A copy that fails throws (copies already made stay).
    QList<OutboxPhoto> keep(const QString& itemId, const QList<OutboxPhotoInput>& photos, fw::Instant time) const;
    // Deletes the item's folder; never fails ("Outbox files: " and the error in the debug log).
    void remove(const QString& itemId) const;

    // Plain file work over an outbox folder resolved beforehand, so a worker thread can run it.
    // The ids with an entry "<outbox>/<id>" (a folder, or a link of that name); none when the outbox folder
    // itself is not a real folder. With a time, only folders last changed before it (links always: the outbox
    // never makes one).
    static QStringList itemIdsIn(const QString& outboxFolder, const QDateTime& changedBefore = {});
    // Deletes "<outbox>/<id>" of each canonical id; a link is removed itself, never what it points at.
    // False when one could not be deleted.
    static bool removeIn(const QString& outboxFolder, const QStringList& itemIds);
    // Deletes the whole outbox folder; failures reach the caller.
    void deleteAll() const;

private:
    std::function<QString()> supportFolder_;
};
