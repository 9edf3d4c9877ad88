/*
 * Backs the view of the user's own QR card: it mirrors myQrProvider into qr_, derives the texts
 * shown from that one value, and saves or shares the card as a PNG. Each change of the provider or
 * the language emits changed, which makes the view read everything again. Save and share have
 * separate busy flags, set before the first suspension and cleared once the outcome has been
 * reported, so each refuses a second run of itself but not the other.
 */
#include "app/features/qr/presentation/my_qr_view.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/session/my_qr.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"
#include "framework/platform/file_share.h"
#include "framework/platform/picture_gallery.h"
#include "framework/platform/platform_error.h"
#include "framework/ui/capture_item.h"

#include <QBuffer>
#include <QDebug>
#include <QPointer>
#include <QQuickItem>

// Renders the card at kPixelRatio and encodes it in memory. A failed encoding throws, so callers
// handle it in the same catch as a failed capture or delivery.
QCoro::Task<QByteArray> qrCardPng(QQuickItem* card) {
    const QImage image = co_await fw::captureItem(card, MyQrViewState::kPixelRatio);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw fw::PlatformError(QStringLiteral("encode"), QStringLiteral("PNG encoding failed"));
    co_return png;
}

MyQrViewState::MyQrViewState(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &MyQrViewState::changed);
}

void MyQrViewState::onContainerReady() {
    // The watch gives the value at hand, and its callback reads the provider again on each later
    // change.
    qr_ = watch("qr", myQrProvider, [this] {
        qr_ = read(myQrProvider);
        emit changed();
    });
    emit changed();
}

MyQrViewState::Appearance MyQrViewState::appearance() const {
    // A value wins over everything else, so a card already loaded stays up while a reload runs or
    // after it fails, provided the provider still holds that value. An error shows only once no
    // load is running, so a retry goes back to Loading.
    if (qr_.hasValue()) return Appearance::Loaded;
    if (qr_.hasError() && !qr_.isLoading()) return Appearance::Error;
    return Appearance::Loading;
}

QString MyQrViewState::name() const { return qr_.hasValue() ? qr_.value().name : QString(); }
QString MyQrViewState::usernameLine() const {
    if (!qr_.hasValue() || !qr_.value().username || qr_.value().username->isEmpty()) return QString();
    return isolateLtr(QStringLiteral("@") + *qr_.value().username);
}
QString MyQrViewState::avatarUrl() const {
    return qr_.hasValue() ? qr_.value().avatarUrl.value_or(QString()) : QString();
}
bool MyQrViewState::business() const { return qr_.hasValue() && qr_.value().accountType == AccountType::business; }
QString MyQrViewState::payload() const { return qr_.hasValue() ? qr_.value().payload : QString(); }

bool MyQrViewState::errorOffline() const {
    // Checking the appearance first means error() is read only when there is an error to describe.
    return appearance() == Appearance::Error && errorStateText(qr_.error(), l10n()).offline;
}
QString MyQrViewState::errorTitle() const {
    return appearance() == Appearance::Error ? errorStateText(qr_.error(), l10n()).title : QString();
}
QString MyQrViewState::errorMessage() const {
    return appearance() == Appearance::Error ? errorStateText(qr_.error(), l10n()).message : QString();
}

QString MyQrViewState::shareText() const {
    const QString username = qr_.hasValue() ? qr_.value().username.value_or(QString()) : QString();
    // The text is also valid without a username: an empty one is passed as it is, not wrapped in
    // direction marks.
    return l10n().invitationsTexts().qrShareText(username.isEmpty() ? QString() : isolateLtr(username));
}

void MyQrViewState::retry() {
    if (container()) container()->invalidate(myQrProvider);
}

QCoro::QmlTask MyQrViewState::save(QQuickItem* card) { return saveTask(card); }
QCoro::QmlTask MyQrViewState::share(QQuickItem* card) { return shareTask(card); }

QCoro::Task<void> MyQrViewState::shareTask(QQuickItem* card) {
    // A second tap during a share ends here, before any state changes.
    if (sharing_ || !container()) co_return;
    sharing_ = true;
    emit changed();
    // The view can be closed while the chooser is open, so members are reached only through this
    // guard after a suspension.
    QPointer<MyQrViewState> alive = this;
    QPointer<QQuickItem> item = card;
    auto files = read(fw::fileShareProvider);
    // Built before the first suspension, while this object is certain to exist.
    const QString text = shareText();
    bool failed = false;
    bool shared = false;
    try {
        const QByteArray png = co_await qrCardPng(item.data());
        shared = co_await files->share(png, QString::fromLatin1(kShareFileName), QStringLiteral("image/png"), text);
    } catch (...) {
        qDebug().noquote() << "[kivora.qr] card not shared:" << fw::describe(std::current_exception());
        failed = true;
    }
    // Nobody is left to tell, and the flag went with the object. On every other path the catch
    // above has absorbed any exception, so the flag is always cleared below.
    if (!alive) co_return;
    // When nothing failed but shared is false, no message appears.
    if (failed) Toast::error(alive, alive->l10n().frameTexts().errorUnknown());
    // Where the chooser cannot carry the text, it waits on the clipboard beside the picture: say so.
    else if (shared && files->textOnClipboard())
        Toast::show(alive, alive->l10n().invitationsTexts().qrShareTextCopied(), ToastKind::Info);
    alive->sharing_ = false;
    emit alive->changed();
}

QCoro::Task<void> MyQrViewState::saveTask(QQuickItem* card) {
    if (saving_ || !container()) co_return;
    saving_ = true;
    emit changed();
    QPointer<MyQrViewState> alive = this;
    // The permission request may suspend for long; if the card is deleted meanwhile, this becomes
    // null instead of dangling.
    QPointer<QQuickItem> item = card;
    auto gallery = read(fw::pictureGalleryProvider);
    bool failed = false;
    try {
        // Access is requested only when it is not already held. A refusal is thrown, so it ends in
        // the same message as a failed write.
        if (!co_await gallery->hasAccess() && !co_await gallery->requestAccess())
            throw fw::PlatformError(QStringLiteral("denied"), QStringLiteral("no gallery access"));
        const QByteArray png = co_await qrCardPng(item.data());
        co_await gallery->add(png, QString::fromLatin1(kGalleryName));
    } catch (...) {
        qDebug().noquote() << "[kivora.qr] card not saved:" << fw::describe(std::current_exception());
        failed = true;
    }
    // As in shareTask, the rest needs the object, so the toast and the flag are skipped once it is
    // gone; the picture may have been saved all the same.
    if (!alive) co_return;
    if (failed) Toast::error(alive, alive->l10n().invitationsTexts().qrSaveFailed());
    else Toast::success(alive, alive->l10n().invitationsTexts().qrSaved());
    alive->saving_ = false;
    emit alive->changed();
}
