#include "attachment_image_state.h"

#include "app/core/images/photo_images.h"
#include "app/core/records/attachment_models.h"
#include "framework/platform/app_clock.h"
#include "framework/ui/after_next_frame.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>

AttachmentImageState::AttachmentImageState(QObject* parent) : QObject(parent) {}

void AttachmentImageState::setAttachmentId(const QString& v) {
    if (v == attachmentId_) return;
    attachmentId_ = v;
    emit changed();
    // Another attachment in the same item (a reused tile) is checked as a new item is, once its other
    // properties have followed.
    if (!complete_) return;
    QMetaObject::invokeMethod(this, &AttachmentImageState::checkExpiry, Qt::QueuedConnection);
}
void AttachmentImageState::setUrl(const QString& v) {
    if (v == url_) return;
    url_ = v;
    emit changed();
}
void AttachmentImageState::setThumbnailUrl(const QString& v) {
    if (v == thumbnailUrl_) return;
    thumbnailUrl_ = v;
    emit changed();
}
void AttachmentImageState::setThumbnail(bool v) {
    if (v == thumbnail_) return;
    thumbnail_ = v;
    emit changed();
}
void AttachmentImageState::setUrlsExpireAt(const QString& v) {
    if (v == urlsExpireAt_) return;
    urlsExpireAt_ = v;
    emit changed();
    if (complete_) checkExpiry();
}
void AttachmentImageState::setView(QQuickItem* v) {
    if (v == view_) return;
    view_ = v;
    emit changed();
}

QString AttachmentImageState::address() const { return thumbnail_ ? thumbnailUrl_ : url_; }

QString AttachmentImageState::source() const {
    return photoImages().network(address(), PhotoImages::cacheKey(attachmentId_, thumbnail_));
}

void AttachmentImageState::componentComplete() {
    complete_ = true;
    checkExpiry();
}

void AttachmentImageState::loadFailed() { scheduleReport(); }

void AttachmentImageState::checkExpiry() {
    Attachment a;
    a.urlsExpireAt = fw::Instant::parseIso(urlsExpireAt_);
    if (a.urlsExpired(AppClock::now())) scheduleReport();
}

void AttachmentImageState::scheduleReport() {
    QPointer<AttachmentImageState> self(this);
    const auto work = [self] {
        if (self) self->report();
    };
    // Without an item (made in C++), on the next turn of the event loop.
    if (view_) fw::afterNextFrame(view_, work);
    else QTimer::singleShot(0, this, work);
}

void AttachmentImageState::report() {
    const QString now = address();
    if (now.isEmpty() || now == reported_) return;
    reported_ = now;
    emit expired();
}
