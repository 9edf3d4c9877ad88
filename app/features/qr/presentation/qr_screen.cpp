/*
 * Runs the reset of the personal code and supplies the QR page with its menu and the invite code
 * sheet. The menu item and the method called from QML both end in the free resetMyQr(), which
 * needs only a context object and looks up texts and container from it.
 */
#include "app/features/qr/presentation/qr_screen.h"

#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/registry/app_registry.h"
#include "app/core/session/my_qr.h"
#include "app/core/widgets/feedback.h"
#include "app/features/qr/application/qr_ports.h"
#include "framework/async/detach.h"

#include <QDebug>
#include <QPointer>

QCoro::Task<void> resetMyQr(QObject* context) {
    // The context can go while the sheet or the request is open. Gone before the answer, it stops
    // the reset; gone later, only the toast is lost.
    QPointer<QObject> alive = context;
    const auto l10n = catalogFor(context);
    const bool confirmed =
        co_await confirmSheet(context, l10n->invitationsTexts().qrResetTitle(), l10n->invitationsTexts().qrResetBody(),
                              l10n->invitationsTexts().qrResetConfirm(), true, QString::fromUtf16(kQrResetIcon));
    if (!confirmed || !alive) co_return;
    fw::ProviderContainer* container = containerFor(alive);
    if (!container) co_return;
    auto qr = container->read(myQrProvider.notifier());
    try {
        co_await qr->reset();
    } catch (const ApiException&) {
        if (alive) Toast::failure(alive, std::current_exception());
        co_return;
    } catch (...) {
        qDebug().noquote() << "[kivora.qr] code not reset:" << fw::describe(std::current_exception());
        co_return;
    }
    if (alive) Toast::success(alive, catalogFor(alive)->invitationsTexts().qrResetDone());
}

QrScreenState::QrScreenState(QObject* parent) : L10nViewModel(parent), menu_(new ActionList(this)) {
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        // The menu property is CONSTANT, so QML does not read it again. Calling the getter
        // relabels the same list in the new language.
        menu();
        emit changed();
    });
    connect(menu_, &ActionList::triggered, this, [this](const QString& id) {
        // The leading :: picks the free function over the member of the same name.
        if (id == u"qrReset") fw::detach(::resetMyQr(this), "[kivora.qr] reset");
    });
}

ActionList* QrScreenState::menu() const {
    menu_->setActions(
        {{QStringLiteral("qrReset"), l10n().invitationsTexts().qrReset(), QString::fromUtf16(kQrResetIcon)}});
    return menu_;
}

void QrScreenState::setInitialTab(const QString& tab) {
    if (tab == initialTab_) return;
    initialTab_ = tab;
    emit changed();
}

QCoro::QmlTask QrScreenState::resetMyQr() { return ::resetMyQr(this); }

QCoro::QmlTask QrScreenState::openInviteCode() {
    // The port may be unset; the task then finishes at once.
    const auto& open = read(appRegistryProvider)->port<QrPorts>().showInviteCodeSheet;
    if (!open) return []() -> QCoro::Task<void> { co_return; }();
    return open(this, true);
}
