#include "attachment_image_state.h"

#include "app/core/images/network_images.h"
#include "app/core/images/photo_images.h"
#include "app/core/records/attachment_models.h"
#include "framework/platform/app_clock.h"
#include "framework/ui/after_next_frame.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <algorithm>
#include <cmath>

AttachmentImageState::AttachmentImageState(QObject* parent) : QObject(parent) {}

void AttachmentImageState::setAttachmentId(const QString& v) {
    if (v == attachmentId_) return;
    attachmentId_ = v;
    inputChanged();
    emit attachmentIdChanged();
    emit changed();
    // Another attachment in the same item (a reused tile) is checked as a new item is, once its other
    // properties have followed.
    if (!complete_) return;
    QMetaObject::invokeMethod(this, &AttachmentImageState::checkExpiry, Qt::QueuedConnection);
}
AttachmentRow AttachmentImageState::attachment() const { return {attachmentId_, url_, thumbnailUrl_, urlsExpireAt_}; }
void AttachmentImageState::setAttachment(const AttachmentRow& row) {
    setAttachmentId(row.id);
    setUrl(row.url);
    setThumbnailUrl(row.thumbnailUrl);
    setUrlsExpireAt(row.urlsExpireAt);
}
void AttachmentImageState::setUrl(const QString& v) {
    if (v == url_) return;
    url_ = v;
    inputChanged();
    emit urlChanged();
    emit changed();
}
void AttachmentImageState::setThumbnailUrl(const QString& v) {
    if (v == thumbnailUrl_) return;
    thumbnailUrl_ = v;
    inputChanged();
    emit thumbnailUrlChanged();
    emit changed();
}
void AttachmentImageState::setThumbnail(bool v) {
    if (v == thumbnail_) return;
    thumbnail_ = v;
    inputChanged();
    emit thumbnailChanged();
    emit changed();
}
void AttachmentImageState::setUrlsExpireAt(const QString& v) {
    if (v == urlsExpireAt_) return;
    urlsExpireAt_ = v;
    inputChanged();
    emit urlsExpireAtChanged();
    emit changed();
    if (complete_) checkExpiry();
}
void AttachmentImageState::setCornerRadius(qreal v) {
    if (v == cornerRadius_) return;
    cornerRadius_ = v;
    inputChanged();
    emit cornerChanged();
    emit changed();
}
void AttachmentImageState::setSide(qreal v) {
    if (v == side_) return;
    side_ = v;
    inputChanged();
    emit cornerChanged();
    emit changed();
}
void AttachmentImageState::setImage(QQuickItem* v) {
    if (v == image_) return;
    image_ = v;
    // Looked up once: a grid's tiles show a new source dozens of times a frame.
    const QMetaObject* type = v ? v->metaObject() : nullptr;
    imageSource_ = type ? type->property(type->indexOfProperty("source")) : QMetaProperty();
    imageStatus_ = type ? type->property(type->indexOfProperty("status")) : QMetaProperty();
    given_ = v ? imageSource_.read(v).toUrl().toString() : QString();
    emit changed();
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

QString AttachmentImageState::shownSource() const {
    if (!shownDirty_) return shown_;
    shownDirty_ = false;
    static const QString prefix = QStringLiteral("image://netimage/");
    shown_ = source();
    if (cornerRadius_ > 0 && shown_.startsWith(prefix)) {
        if (side_ <= 0) {
            shown_.clear();  // not laid out yet: one load once sized
        } else {
            const int corner = int(std::clamp(std::floor(1000 * cornerRadius_ / side_ + 0.5), 1.0, 500.0));
            shown_ = prefix + QLatin1String(NetworkImages::kCornerPrefix) + QString::number(corner) + u'/' +
                     shown_.mid(prefix.size());
        }
    }
    return shown_;
}

// Made when asked: a reused tile's inputs change one by one, and only the last mix is shown.
void AttachmentImageState::inputChanged() {
    shownDirty_ = true;
    emit shownSourceChanged();
    if (!image_ || showPending_) return;
    showPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<AttachmentImageState>(this)] {
            if (self) self->show();
        },
        Qt::QueuedConnection);
}

void AttachmentImageState::show() {
    showPending_ = false;
    if (!image_) return;
    const QString shown = shownSource();
    if (shown == given_) return;
    // A new address of the picture shown: it stays until the new one is ready (a tile of a scrolling grid only
    // ever changes attachment).
    constexpr int kReady = 1;  // Image.Ready
    if (imageStatus_.read(image_).toInt() == kReady && !shown.isEmpty() && shownAttachment_ == attachmentId_)
        emit keepShown(imageSource_.read(image_).toUrl());
    shownAttachment_ = attachmentId_;
    given_ = shown;
    imageSource_.write(image_, QUrl(shown));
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
