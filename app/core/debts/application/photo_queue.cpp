/*
 * Takes a form's photos from picking to upload and cleans up after them. PhotoQueue::add appends
 * the picked photos to the state and detaches one upload for each; an upload finds its item by key
 * and reports progress and outcome through update. inFlight_ holds the current upload of each key
 * and uploaded_ the finished ids, which tell remove and dispose what to cancel or delete. Uploads
 * refer to the queue weakly and look for it again after waiting. markSent must come before
 * dispose, or the finished uploads are deleted.
 */
#include "app/core/debts/application/photo_queue.h"

#include "app/core/images/image_compression.h"
#include "app/core/network/api_exception.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

#include <QDebug>

namespace {
constexpr int kPhotoQuality = 82;
}

bool PhotoQueueState::busy() const {
    return std::any_of(items.begin(), items.end(),
                       [](const PhotoItem& i) { return i.status == PhotoStatus::uploading; });
}

bool PhotoQueueState::hasFailed() const {
    // A local photo is neither busy nor failed, so ready() can be true while some items have no
    // upload id.
    return std::any_of(items.begin(), items.end(), [](const PhotoItem& i) { return i.status == PhotoStatus::failed; });
}

QStringList PhotoQueueState::attachmentIds() const {
    QStringList out;
    for (const Attachment& a : existing) out << a.id;
    return out + uploadIds();
}

QStringList PhotoQueueState::uploadIds() const {
    QStringList out;
    for (const PhotoItem& i : items)
        if (i.uploadId) out << *i.uploadId;
    return out;
}

QList<OutboxPhotoInput> PhotoQueueState::outboxPhotos() const {
    QList<OutboxPhotoInput> out;
    // Items without an id are kept here but skipped by uploadIds: three photos, one of them local,
    // give three inputs and two ids.
    for (const PhotoItem& i : items) out.append(OutboxPhotoInput{i.path, i.uploadId});
    return out;
}

// ---- DevicePhotoSource ------------------------------------------------------------------------------------

QCoro::Task<QStringList> DevicePhotoSource::pick(bool camera, int max) {
    // With no room left the picker is not opened at all.
    if (max < 1) co_return QStringList();
    QStringList picked = co_await picker_->pick(camera, max, imageFileFilter());
    // The picker was told the maximum, but its answer is cut as well, so the limit holds whatever
    // it returns.
    if (picked.size() > max) picked = picked.mid(0, max);
    if (picked.isEmpty()) co_return QStringList();
    const QStringList kept = co_await cropper_->review(picked);
    QStringList out;
    for (int i = 0; i < kept.size(); ++i) {
        // Each photo has its own try, so one that fails does not cost the others; the result may
        // be shorter than what the user kept.
        try {
            if (auto path = co_await compressToJpeg(kept[i], tempPhotoPath(i), kPhotoQuality)) out << *path;
        } catch (const std::exception& e) {
            qWarning().noquote() << "[kivora.photos] a photo was left out:" << e.what();
        }
    }
    co_return out;
}

const fw::Provider<std::shared_ptr<PhotoSource>> photoSourceProvider(
    "photoSourceProvider", [](fw::Ref& ref) -> std::shared_ptr<PhotoSource> {
        return std::make_shared<DevicePhotoSource>(ref.watch(fw::photoPickerProvider), ref.watch(photoCropperProvider));
    });

// ---- PhotoQueue -------------------------------------------------------------------------------------------

PhotoQueueState PhotoQueue::setExisting(QList<Attachment> attachments, int limit) {
    PhotoQueueState next = state();
    next.existing = std::move(attachments);
    next.limit = limit;
    setState(std::move(next));
    return state();
}

QCoro::Task<void> PhotoQueue::add(bool camera) {
    // The queue may be released while the picker is open, so only a weak pointer and a copy of the
    // source cross the wait.
    std::weak_ptr<PhotoQueue> self = weak_from_this();
    auto source = source_;
    const QStringList paths = co_await source->pick(camera, state().remaining());
    auto me = self.lock();
    if (!me || me->disposed_) co_return;
    // The room is measured again because the state may have changed during the pick. With a limit
    // of 5 and 3 photos, 2 may be picked; if another was added meanwhile, only the first of the 2
    // is taken.
    const int room = me->state().remaining();
    PhotoQueueState next = me->state();
    QStringList keys;
    for (const QString& path : paths.mid(0, room)) {
        PhotoItem item;
        // The counter only goes up, so the key of a removed photo is not given to a later one and
        // a late callback cannot reach the wrong item.
        item.key = QStringLiteral("p%1").arg(me->nextKey_++);
        item.path = path;
        keys << item.key;
        next.items.append(std::move(item));
    }
    // The items must be in the state before their uploads start, because upload returns at once
    // when it cannot find its key.
    me->setState(std::move(next));
    for (const QString& key : keys) me->startUpload(key);
}

void PhotoQueue::retry(const QString& key) {
    const auto& items = state().items;
    if (std::none_of(items.begin(), items.end(), [&](const PhotoItem& i) { return i.key == key; })) return;
    update(key, [](PhotoItem& i) {
        i.status = PhotoStatus::uploading;
        i.progress = 0;
    });
    startUpload(key);
}

void PhotoQueue::remove(const QString& key) {
    PhotoQueueState next = state();
    const auto it =
        std::find_if(next.items.begin(), next.items.end(), [&](const PhotoItem& i) { return i.key == key; });
    if (it == next.items.end()) return;
    // For a key with no upload running, take returns a default entry with id 0, and there is
    // nothing to cancel.
    if (auto running = inFlight_.take(key); running.id) running.token.cancel();
    const std::optional<QString> uploadId = it->uploadId;
    next.items.erase(it);
    setState(std::move(next));
    if (uploadId) {
        // Forgotten here so that dispose does not delete the same upload a second time.
        uploaded_.remove(*uploadId);
        deleteUpload(*uploadId);
    }
}

void PhotoQueue::removeExisting(const QString& attachmentId) {
    PhotoQueueState next = state();
    next.existing.removeIf([&](const Attachment& a) { return a.id == attachmentId; });
    setState(std::move(next));
}

void PhotoQueue::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Emptied before cancelling, so the loop runs over its own copy even if a cancellation leads
    // back into the queue.
    const auto tokens = std::exchange(inFlight_, {});
    for (const InFlight& running : tokens) running.token.cancel();
    // Sending protects only finished uploads; those still in flight were cancelled above either
    // way.
    if (sent_) return;
    for (const QString& id : std::exchange(uploaded_, {})) deleteUpload(id);
}

void PhotoQueue::startUpload(const QString& key) {
    fw::detach(upload(weak_from_this(), key), "[kivora.photos] upload");
}

QCoro::Task<void> PhotoQueue::upload(std::weak_ptr<PhotoQueue> self, QString key) {
    auto me = self.lock();
    if (!me || me->disposed_) co_return;
    const auto& items = me->state().items;
    const auto it = std::find_if(items.begin(), items.end(), [&](const PhotoItem& i) { return i.key == key; });
    if (it == items.end()) co_return;
    const QString path = it->path;
    fw::CancelToken token;
    // A retry stops the earlier upload of the same photo before taking its place in the table.
    if (auto old = me->inFlight_.take(key); old.id) old.token.cancel();
    const quint64 uploadNumber = ++me->uploadCount_;
    me->inFlight_.insert(key, InFlight{uploadNumber, token});
    auto uploads = me->uploads_;
    const bool offlineAllowed = me->offlineAllowed_;
    me.reset();  // the queue may go while the upload runs

    const auto progress = [self, key](double fraction) {
        if (auto q = self.lock()) q->update(key, [fraction](PhotoItem& i) { i.progress = fraction; });
    };
    std::optional<UploadedImage> done;
    std::optional<PhotoStatus> failedAs;
    try {
        done = co_await uploads->upload(path, progress, token);
    } catch (const ApiException& e) {
        // A cancellation sets neither outcome, so the item's status is left alone.
        if (e.code() != QLatin1String("CANCELLED"))
            failedAs = offlineAllowed && e.isNetwork() ? PhotoStatus::local : PhotoStatus::failed;
    } catch (...) {
        // An unreadable file fails before any request; it can still be removed or tried again.
        qDebug().noquote() << "[kivora.photos] upload failed:" << fw::describe(std::current_exception());
        failedAs = PhotoStatus::failed;
    }
    me = self.lock();
    if (!me) {
        // Disposed during the upload: the disposal could not know this id yet.
        if (done) fw::detach(uploads->remove(done->uploadId), "[kivora.photos] upload removal");
        co_return;
    }
    // Only the entry this upload made may be erased. If upload 1 of "p0" was replaced by upload 2,
    // the entry now carries 2 and must stay when 1 ends.
    if (auto current = me->inFlight_.find(key); current != me->inFlight_.end() && current->id == uploadNumber)
        me->inFlight_.erase(current);
    if (me->disposed_ || token.isCancelled()) {
        // An upload can finish although it was cancelled. Its id never reached uploaded_, so
        // neither remove nor dispose could delete it.
        if (done && !me->sent_) me->deleteUpload(done->uploadId);
        co_return;
    }
    if (done) {
        me->uploaded_.insert(done->uploadId);
        const QString id = done->uploadId;
        me->update(key, [id](PhotoItem& i) {
            i.status = PhotoStatus::done;
            i.progress = 1;
            i.uploadId = id;
        });
    } else if (failedAs) {
        const PhotoStatus status = *failedAs;
        me->update(key, [status](PhotoItem& i) { i.status = status; });
    }
}

void PhotoQueue::update(const QString& key, const std::function<void(PhotoItem&)>& change) {
    if (disposed_) return;
    PhotoQueueState next = state();
    for (PhotoItem& item : next.items) {
        if (item.key != key) continue;
        change(item);
        setState(std::move(next));
        // Leaving at once is required: the list being walked has just been moved into the new
        // state.
        return;
    }
}

void PhotoQueue::deleteUpload(const QString& uploadId) const {
    // The repository and the id are parameters, not captures: a coroutine copies its parameters
    // into its own frame, while captures would vanish with the temporary lambda. The copied
    // pointer also lets the removal outlive the queue.
    fw::detach(
        [](std::shared_ptr<UploadsRepository> uploads, QString id) -> QCoro::Task<void> {
            // A removal never reports a failure: the server forgets unsent uploads on its own.
            co_await fw::settle(uploads->remove(id), "[kivora.photos] upload removal");
        }(uploads_, uploadId),
        "[kivora.photos] upload removal");
}

const fw::NotifierFamily<QString, PhotoQueue> photoQueueProvider(
    "photoQueueProvider",
    [](fw::Ref& ref, const QString&) {
        auto queue = std::make_shared<PhotoQueue>(ref.watch(uploadsRepositoryProvider), ref.watch(photoSourceProvider));
        // The callback shares ownership, so the queue still exists when its cleanup runs.
        ref.onDispose([queue] { queue->dispose(); });
        return queue;
    },
    fw::Lifetime::WhileWatched);
