#pragma once
// A form's photos before its request is sent: each picked photo is compressed and uploaded at once with its
// progress; a failed upload can be tried again, any photo removed. On sending, the form hands over the upload ids
// (or, through the outbox, the items); a queue whose form goes without sending deletes its uploads from the
// server. Also holds the photos already attached to what is being edited, so the user can drop them.
//
// Keys: "debt-new", "debt-edit:<debt id>", "entry-new:<debt id>", "entry-edit:<entry id>" and
// "photo-request:<debt id>:<entry id or null>". After a successful send the form calls markSent, also when the
// outbox queued the request (the outbox owns those uploads from then on): the debt wizard does, and the entry
// sheet must do the same.
#include "app/core/debts/data/uploads_repository.h"
#include "app/core/images/photo_cropper.h"
#include "app/core/outbox/data/outbox_files.h"
#include "app/core/records/attachment_models.h"
#include "framework/async/cancel_token.h"
#include "framework/platform/photo_picker.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

enum class PhotoStatus { uploading, done, failed, local };

struct PhotoItem {
    QString key;   // "p0", "p1", ... in the order added
    QString path;  // the compressed JPEG on the device
    PhotoStatus status = PhotoStatus::uploading;
    double progress = 0;  // 0..1
    std::optional<QString> uploadId;

    bool operator==(const PhotoItem&) const = default;
};

struct PhotoQueueState {
    QList<Attachment> existing;
    QList<PhotoItem> items;
    int limit = 1;

    int count() const { return int(existing.size() + items.size()); }
    int remaining() const { return std::max(0, limit - count()); }
    bool busy() const;
    bool hasFailed() const;
    bool ready() const { return !busy() && !hasFailed(); }
    // The existing ids, then each item's upload id, in item order.
    QStringList attachmentIds() const;
    QStringList uploadIds() const;
    // What the outbox copies for a creation: each item's file with its upload id when it has one.
    QList<OutboxPhotoInput> outboxPhotos() const;

    bool operator==(const PhotoQueueState&) const = default;
};

class PhotoSource {
public:
    virtual ~PhotoSource() = default;
    // The compressed photos' paths, at most max of them.
    virtual QCoro::Task<QStringList> pick(bool camera, int max) = 0;
};

// The system's picker, then the cropper's review, then each kept photo as JPEG at quality 82 in the app's
// temporary folder ("photo_<µs>_<i>.jpg"); a photo that cannot be compressed is left out.
class DevicePhotoSource : public PhotoSource {
public:
    DevicePhotoSource(std::shared_ptr<fw::PhotoPicker> picker, std::shared_ptr<PhotoCropper> cropper)
        : picker_(std::move(picker)), cropper_(std::move(cropper)) {}
    QCoro::Task<QStringList> pick(bool camera, int max) override;

private:
    std::shared_ptr<fw::PhotoPicker> picker_;
    std::shared_ptr<PhotoCropper> cropper_;
};

extern const fw::Provider<std::shared_ptr<PhotoSource>> photoSourceProvider;

class PhotoQueue : public fw::Notifier<PhotoQueueState>, public std::enable_shared_from_this<PhotoQueue> {
public:
    PhotoQueue(std::shared_ptr<UploadsRepository> uploads, std::shared_ptr<PhotoSource> source)
        : uploads_(std::move(uploads)), source_(std::move(source)) {}

    PhotoQueueState setExisting(QList<Attachment> attachments, int limit = 1);
    // The form's request may go through the outbox: a network failure leaves a photo local instead of failed.
    void allowOffline() { offlineAllowed_ = true; }
    // Picks at most `remaining` photos and starts their uploads without waiting for them. A failure of the pick
    // reaches the caller and adds nothing.
    QCoro::Task<void> add(bool camera = false);
    void retry(const QString& key);
    // Cancels the item's upload and deletes a finished one from the server (its failure ignored).
    void remove(const QString& key);
    void removeExisting(const QString& attachmentId);
    // The uploads now belong to a sent (or queued) request: the disposal keeps them.
    void markSent() { sent_ = true; }
    bool isSent() const { return sent_; }

    // The form is gone: cancels every upload in flight and, unless sent, deletes every upload of the queue.
    void dispose();

private:
    void startUpload(const QString& key);
    static QCoro::Task<void> upload(std::weak_ptr<PhotoQueue> self, QString key);
    // Replaces the item with that key; nothing after the disposal or for a key no longer there.
    void update(const QString& key, const std::function<void(PhotoItem&)>& change);
    void deleteUpload(const QString& uploadId) const;

    std::shared_ptr<UploadsRepository> uploads_;
    std::shared_ptr<PhotoSource> source_;
    struct InFlight {
        quint64 id = 0;  // 0: none
        fw::CancelToken token;
    };
    // By item key; a retry's upload replaces the one before it.
    QHash<QString, InFlight> inFlight_;
    quint64 uploadCount_ = 0;
    QSet<QString> uploaded_;
    bool sent_ = false;
    bool offlineAllowed_ = false;
    bool disposed_ = false;
    int nextKey_ = 0;
};

// One queue per form key, released with its form.
extern const fw::NotifierFamily<QString, PhotoQueue> photoQueueProvider;
