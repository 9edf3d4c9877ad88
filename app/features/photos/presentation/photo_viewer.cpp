/*
 * Opens the photo pager and keeps its page state. QML calls PhotoViewer::open, which wraps the
 * script callback and detaches openPhotoViewer; that coroutine hands the photos, the start page
 * and an expiry reporter to the root sheet host and waits for the sheet to close.
 * PhotoViewerScreenState holds the list and a page index that its setters keep inside the list,
 * and one changed signal refreshes everything derived from them.
 */
#include "photo_viewer.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"
#include "framework/ui/sheet_host.h"

#include <QPointer>
#include <memory>

const QmlFile kPhotoViewerScreen("Photos", "PhotoViewerScreen.qml");

QUrl photoViewerScreenUrl() { return kPhotoViewerScreen; }

QCoro::Task<void> openPhotoViewer(QObject* context, QList<Attachment> attachments, int index,
                                  std::function<void()> onExpired) {
    QPointer<fw::SheetHost> host = fw::rootSheetHost();
    if (!context || !host || attachments.isEmpty()) co_return;
    // QML receives a bare pointer to the reporter. The coroutine owns it across the wait below, so
    // it lives until the sheet's open call completes.
    auto reporter = std::make_unique<PhotoExpiryReporter>(std::move(onExpired));
    AttachmentList list{std::move(attachments)};
    // The start page is clamped: with 3 photos, 7 opens page index 2 and -1 opens 0. The empty
    // check above keeps the upper bound from going below 0.
    co_await host->open(photoViewerScreenUrl(),
                        {{QStringLiteral("attachments"), QVariant::fromValue(list)},
                         {QStringLiteral("startIndex"), qBound(0, index, list.count() - 1)},
                         {QStringLiteral("reporter"), QVariant::fromValue<QObject*>(reporter.get())}},
                        fw::SheetHost::Presentation::fullScreen);
}

PhotoViewerScreenState::PhotoViewerScreenState(QObject* parent) : L10nViewModel(parent) {
    // The title and caption are built from localized texts, so a change of texts has to refresh
    // them too.
    connect(this, &L10nViewModel::textsChanged, this, &PhotoViewerScreenState::changed);
}

void PhotoViewerScreenState::setAttachments(const AttachmentList& list) {
    if (list == attachments_) return;
    attachments_ = list;
    // A shorter list pulls the page back: index 4 with 2 photos left becomes 1. The inner qMax
    // keeps the upper bound at 0 for an empty list, where count() - 1 would be -1.
    index_ = qBound(0, index_, qMax(0, count() - 1));
    emit changed();
}

void PhotoViewerScreenState::setIndex(int index) {
    // The clamp uses the current list, so an index set before the attachments becomes 0.
    index = qBound(0, index, qMax(0, count() - 1));
    if (index == index_) return;
    index_ = index;
    emit changed();
}

QString PhotoViewerScreenState::title() const {
    return count() > 0 ? l10n().receiptsTexts().photoOf(index_ + 1, count()) : QString();
}

QString PhotoViewerScreenState::caption() const {
    // An empty list still has index 0, so this check is what prevents a read past its end.
    return index_ < count() ? shaped(photoCaption(attachments_.items[index_], l10n())) : QString();
}

QString PhotoViewerScreenState::closeLabel() const { return l10n().frameTexts().actionClose(); }

void PhotoViewer::open(const AttachmentList& attachments, int index, const QJSValue& onExpired) {
    std::function<void()> report;
    // A missing or non-callable argument leaves the function empty, which
    // PhotoExpiryReporter::report skips.
    if (onExpired.isCallable()) report = [cb = onExpired]() mutable { cb.call(); };
    fw::detach(openPhotoViewer(this, attachments.items, index, std::move(report)), "[kivora.photos] viewer");
}
