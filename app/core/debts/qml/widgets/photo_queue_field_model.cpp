/*
 * Mirrors one photo queue, chosen by key, into properties for a form field, and passes the field's
 * actions on to that queue. Nothing is watched until the container is ready; from then on follow()
 * subscribes to the current key and copies the queue's state into state_, which the counter, tiles
 * and flags read. The actions do not change state_ themselves: the queue's new state arrives
 * through the watch callback.
 */
#include "photo_queue_field_model.h"

#include "app/core/debts/application/photo_queue.h"
#include "app/core/images/photo_access.h"
#include "app/core/images/photo_images.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

namespace {
QString statusName(PhotoStatus status) {
    switch (status) {
    case PhotoStatus::uploading: return QStringLiteral("uploading");
    case PhotoStatus::done: return QStringLiteral("done");
    case PhotoStatus::failed: return QStringLiteral("failed");
    case PhotoStatus::local: return QStringLiteral("local");
    }
    return {};
}
}  // namespace

// An empty state is created at once, so the getters have something to read before any queue is
// followed.
PhotoQueueFieldModel::PhotoQueueFieldModel(QObject* parent)
    : L10nViewModel(parent), state_(std::make_unique<PhotoQueueState>()) {
    connect(this, &L10nViewModel::textsChanged, this, &PhotoQueueFieldModel::changed);
}

// Defined here because the header only forward-declares PhotoQueueState, and unique_ptr needs the
// complete type to delete it.
PhotoQueueFieldModel::~PhotoQueueFieldModel() = default;

void PhotoQueueFieldModel::setQueueKey(const QString& key) {
    if (key == queueKey_) return;
    queueKey_ = key;
    follow();
    // follow() returns without a signal when the container is not ready or the key is empty, so
    // this emit covers those cases.
    emit changed();
}

void PhotoQueueFieldModel::setLabel(const QString& label) {
    if (label == label_) return;
    label_ = label;
    emit changed();
}

void PhotoQueueFieldModel::onContainerReady() {
    // Must be set before follow() is called, which does nothing while it is false. A key set
    // earlier takes effect at that call.
    ready_ = true;
    // The attachments' pictures load through it while the field is shown.
    watch(photoImagesProvider, [] {});
    follow();
}

void PhotoQueueFieldModel::follow() {
    if (!ready_) return;
    if (queueKey_.isEmpty()) {
        // With no key the subscription is dropped and the state reset, so the previous queue's
        // tiles do not stay on show.
        unwatch("queue");
        *state_ = PhotoQueueState();
        return;
    }
    // The callback keeps its own copy of the key, to compare with the field's key at the time it
    // runs.
    const QString key = queueKey_;
    *state_ = watch("queue", photoQueueProvider(key), [this, key] {
        // A late notice from a queue the field has since left must not overwrite the new queue's
        // state.
        if (key != queueKey_) return;
        // If the read throws, nothing is assigned: the last state stays, and the error is only
        // logged.
        try {
            *state_ = read(photoQueueProvider(key));
        } catch (const std::exception& e) { qWarning().noquote() << "[kivora.photos] queue:" << e.what(); }
        emit changed();
    });
    emit changed();
}

const PhotoQueueState& PhotoQueueFieldModel::state() const { return *state_; }

QString PhotoQueueFieldModel::header() const {
    return label_.isEmpty() ? l10n().frameTexts().photosOptional() : label_;
}

QString PhotoQueueFieldModel::counter() const {
    return l10n().frameTexts().photosCount(state().count(), state().limit);
}

// Existing attachments come first, then the added photos. An attachment keeps the default status
// "done" and gets full progress; an added photo keeps the default kind Added.
QList<PhotoTileView> PhotoQueueFieldModel::tiles() const {
    QList<PhotoTileView> out;
    for (const Attachment& a : state().existing) {
        PhotoTileView t;
        t.kind = PhotoTileKind::Existing;
        t.key = a.id;
        t.url = a.url.value_or(QString());
        t.thumbnailUrl = a.thumbnailUrl.value_or(QString());
        t.progress = 1.0;
        out.append(t);
    }
    for (const PhotoItem& i : state().items) {
        PhotoTileView t;
        t.key = i.key;
        // The path is turned into a file URL, as a bare path is not one.
        t.source = QUrl::fromLocalFile(i.path).toString();
        t.status = statusName(i.status);
        t.progress = i.progress;
        out.append(t);
    }
    return out;
}

bool PhotoQueueFieldModel::showAdd() const { return state().limit > 0; }
// Separate from showAdd: with a limit of 5 and no places remaining, the add tile still shows but
// is disabled.
bool PhotoQueueFieldModel::addEnabled() const { return state().remaining() >= 1; }
bool PhotoQueueFieldModel::hasFailed() const { return state().hasFailed(); }
QString PhotoQueueFieldModel::addLabel() const { return l10n().frameTexts().photoAdd(); }
QString PhotoQueueFieldModel::removeLabel() const { return l10n().frameTexts().photoRemove(); }
QString PhotoQueueFieldModel::retryLabel() const { return l10n().frameTexts().photoRetry(); }
QString PhotoQueueFieldModel::laterLabel() const { return l10n().frameTexts().photoUploadsLater(); }
QString PhotoQueueFieldModel::failedText() const { return l10n().frameTexts().photoUploadFailed(); }

void PhotoQueueFieldModel::add() {
    if (!ready_ || queueKey_.isEmpty() || !addEnabled()) return;
    auto queue = read(photoQueueProvider(queueKey_).notifier());
    // The lambda captures nothing on purpose. Captures would live in the temporary lambda, which
    // is gone after this statement while the coroutine may still be suspended; parameters are
    // stored in the coroutine's frame. The shared pointer keeps the queue alive meanwhile, and the
    // QPointer turns null if the model is destroyed.
    fw::detach(
        [](QPointer<PhotoQueueFieldModel> self, std::shared_ptr<PhotoQueue> queue) -> QCoro::Task<void> {
            // co_await is not allowed inside a catch block, so the exception is stored and handled
            // after it.
            std::exception_ptr failure;
            try {
                co_await queue->add(false);
            } catch (...) { failure = std::current_exception(); }
            if (!failure || !self) co_return;  // nothing for a form that is gone
            if (isPhotoAccessOff(failure)) co_await showPhotoAccessOffSheet(self, failure);
            else Toast::error(self, self->l10n().frameTexts().photoPickFailed());
        }(this, std::move(queue)),
        "[kivora.photos] add");
}

void PhotoQueueFieldModel::retry(const QString& key) {
    if (ready_ && !queueKey_.isEmpty()) read(photoQueueProvider(queueKey_).notifier())->retry(key);
}

// For added photos, whose tile key is the item key. An existing attachment's tile carries the
// attachment id instead and goes to removeExisting, so callers must choose by the tile's kind.
void PhotoQueueFieldModel::remove(const QString& key) {
    if (ready_ && !queueKey_.isEmpty()) read(photoQueueProvider(queueKey_).notifier())->remove(key);
}

void PhotoQueueFieldModel::removeExisting(const QString& attachmentId) {
    if (ready_ && !queueKey_.isEmpty()) read(photoQueueProvider(queueKey_).notifier())->removeExisting(attachmentId);
}
