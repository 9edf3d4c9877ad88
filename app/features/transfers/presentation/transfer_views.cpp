/*
 * Supplies QML with both sides of a debt transfer. The review model starts from an id and perhaps
 * a record brought by the navigation, watches the transfer's provider as soon as it has an id and
 * a container, and derives its properties from the record that currently counts. Accepting and
 * rejecting send the answer under a busy flag and then move on from the page where possible. The
 * card model derives its texts from the debt it is given and leaves withdrawal to the shared
 * cancel flow. In both models one signal makes QML read the properties again.
 */
#include "app/features/transfers/presentation/transfer_views.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/qml/widgets/balance_line.h"
#include "app/core/debts/qml/widgets/debt_style_qml.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/platform/text_share.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/refusal_presenter.h"
#include "app/features/transfers/presentation/transfer_actions.h"
#include "framework/async/detach.h"
#include "framework/ui/page_context.h"

#include <QDebug>
#include <QPointer>

namespace {

// Isolated so that a name in the other writing direction does not disturb the sentence it is put
// into.
QString requesterOf(const DebtTransfer& t) { return isolate(t.requestedBy.name); }

}  // namespace

bool transferAnswerable(const DebtTransfer& t) {
    return t.status == DebtTransferStatus::pending && !t.debt.id.has_value();
}

// ---- TransferReviewScreenModel ---------------------------------------------------------------------------------

TransferReviewScreenModel::TransferReviewScreenModel(QObject* parent) : L10nViewModel(parent) {
    // Several properties are built from catalogue texts, so a change of language has to announce
    // them again.
    connect(this, &L10nViewModel::textsChanged, this, &TransferReviewScreenModel::changed);
}

void TransferReviewScreenModel::onPageSet() {
    if (auto* p = page()) {
        // The record is optional: without it the screen begins with the id alone. A missing id
        // becomes an empty string, for which follow starts no watch.
        const DebtTransfer* t = record<DebtTransfer>();
        setTransfer(p->state().param(QStringLiteral("id")).value_or(QString()), t ? std::optional(*t) : std::nullopt);
    }
}

void TransferReviewScreenModel::setTransfer(const QString& id, std::optional<DebtTransfer> given) {
    // Once the provider is followed, the id must stay the one being watched, so later calls are
    // ignored.
    if (following_) return;
    id_ = id;
    given_ = std::move(given);
    follow();
    emit changed();
}

void TransferReviewScreenModel::onContainerReady() {
    follow();
    emit changed();
}

// The id and the container can arrive in either order, so both setTransfer and onContainerReady
// call this, and the call that finds both starts the watch. The flag prevents a second watch and
// later serves as proof that id_ and the container were there.
void TransferReviewScreenModel::follow() {
    if (following_ || id_.isEmpty() || !container()) return;
    following_ = true;
    watch("transfer", debtTransferProvider(id_), [this] { emit changed(); });
}

// The provider's value wins over the given record, which fills in while the provider has none. If
// the navigation brought a pending transfer and the fetch returns one that is no longer pending,
// the fetched one is used and answerable turns false.
std::optional<DebtTransfer> TransferReviewScreenModel::shown() const {
    if (following_) {
        const auto value = container()->read(debtTransferProvider(id_));
        if (value.hasValue()) return value.value();
    }
    return given_;
}

TransferReviewScreenModel::Appearance TransferReviewScreenModel::appearance() const {
    // A record outranks an error: with a given record and a failed first fetch the screen stays
    // Shown.
    if (shown()) return Shown;
    if (following_) {
        const auto value = container()->read(debtTransferProvider(id_));
        // An error counts only when no load is running, so during a retry without a record the
        // screen is Empty, not Failed.
        if (value.hasError() && !value.isLoading()) return Failed;
    }
    return Empty;
}

QString TransferReviewScreenModel::errorTitle() const {
    // Failed is returned only while following and with an error present, so this check is what
    // makes reading the container and the error below valid. The next two getters rely on it in
    // the same way.
    if (appearance() != Failed) return {};
    return errorStateText(container()->read(debtTransferProvider(id_)).error(), l10n()).title;
}

QString TransferReviewScreenModel::errorMessage() const {
    if (appearance() != Failed) return {};
    return errorStateText(container()->read(debtTransferProvider(id_)).error(), l10n()).message;
}

bool TransferReviewScreenModel::errorOffline() const {
    if (appearance() != Failed) return false;
    return errorStateText(container()->read(debtTransferProvider(id_)).error(), l10n()).offline;
}

bool TransferReviewScreenModel::answerable() const {
    const auto t = shown();
    return t && transferAnswerable(*t);
}

QString TransferReviewScreenModel::requesterName() const {
    const auto t = shown();
    return t ? t->requestedBy.name : QString();
}

QString TransferReviewScreenModel::requesterAvatar() const {
    const auto t = shown();
    return t ? t->requestedBy.avatarUrl.value_or(QString()) : QString();
}

bool TransferReviewScreenModel::requesterBusiness() const {
    const auto t = shown();
    return t && t->requestedBy.isBusiness();
}

QString TransferReviewScreenModel::body() const {
    const auto t = shown();
    if (!t) return {};
    // The party who left is named by deletedName if that is set, else by the plain name.
    const QString deleted = t->fromUser.deletedName.value_or(t->fromUser.name);
    return l10n().receiptsTexts().transferReviewBody(requesterOf(*t), isolate(deleted));
}

QString TransferReviewScreenModel::debtType() const {
    const auto t = shown();
    return t ? QString::fromLatin1(wireWordOf(t->debt.type)) : QString();
}

QString TransferReviewScreenModel::debtTitle() const {
    const auto t = shown();
    return t ? t->debt.title : QString();
}

QString TransferReviewScreenModel::reference() const {
    const auto t = shown();
    // References are kept left to right, even inside right-to-left text.
    return t ? isolateLtr(t->debt.reference) : QString();
}

double TransferReviewScreenModel::amount() const {
    const auto t = shown();
    // The amount is passed on as stored, without scaling; 0 also stands for no transfer.
    return t ? double(t->debt.balance.remaining.amount) : 0;
}

QString TransferReviewScreenModel::currency() const {
    const auto t = shown();
    return t ? t->debt.balance.remaining.currency.code() : QString();
}

QString TransferReviewScreenModel::direction() const {
    const auto t = shown();
    return t ? directionName(t->debt.balance.direction) : QString();
}

QString TransferReviewScreenModel::sentence() const {
    const auto t = shown();
    return t ? transferSentence(l10n(), *t) : QString();
}

QString TransferReviewScreenModel::note() const {
    const auto t = shown();
    if (!t) return {};
    // This goes by the status alone, while answerable also requires that the debt has no id yet.
    return t->status == DebtTransferStatus::pending ? l10n().receiptsTexts().transferReviewNote(requesterOf(*t))
                                                    : l10n().receiptsTexts().transferNoLonger();
}

void TransferReviewScreenModel::retry() {
    // Nothing is awaited here; the outcome comes back through the watch that follow set up.
    if (following_) container()->invalidate(debtTransferProvider(id_));
}

QCoro::QmlTask TransferReviewScreenModel::refresh() { return refreshTask(); }

QCoro::Task<void> TransferReviewScreenModel::refreshTask() {
    if (!following_) co_return;
    fw::ProviderContainer* c = container();
    // Invalidating comes first so that the future awaited below belongs to the new fetch and not
    // to the one already finished.
    c->invalidate(debtTransferProvider(id_));
    try {
        co_await c->future(debtTransferProvider(id_));
    } catch (...) {
        // The view shows the provider's error; the pull only ends.
        qDebug().noquote() << "[kivora.transfers] refresh failed:" << fw::describe(std::current_exception());
    }
}

QCoro::QmlTask TransferReviewScreenModel::accept() { return acceptTask(); }

QCoro::Task<void> TransferReviewScreenModel::acceptTask() {
    const auto t = shown();
    // The state is tested again here because the transfer may have changed since the button was
    // drawn. The record t is a copy, so a provider update during the request does not alter what
    // is sent.
    if (busy_ || !t || !transferAnswerable(*t) || !container()) co_return;
    busy_ = true;
    emit changed();
    QPointer<TransferReviewScreenModel> alive = this;
    // Actions and router are read before the await, while the model certainly exists, and are then
    // held by the coroutine.
    auto actions = read(debtActionsProvider);
    auto router = read(routerProvider);
    std::optional<ApiException> refused;
    std::optional<ApiResponse<Debt>> answer;
    try {
        answer = co_await actions->acceptTransfer(*t);
    } catch (const ApiException& e) { refused = e; }
    if (!alive) co_return;
    if (answer) {
        if (answer->message && !answer->message->isEmpty()) Toast::success(alive, *answer->message);
        // The flag is cleared before navigating, because replacing the page may destroy this
        // model; nothing of it is touched afterwards. With replace, going back does not return to
        // the answered review.
        alive->busy_ = false;
        router->router().replace(Routes::debt(answer->data.id), answer->data);
        co_return;
    }
    // The model stays busy until the explanation is closed, so no second answer can start behind
    // it.
    if (refused) co_await presentRefusal(alive, *refused);
    if (!alive) co_return;
    alive->busy_ = false;
    emit alive->changed();
}

QCoro::QmlTask TransferReviewScreenModel::reject() { return rejectTask(); }

QCoro::Task<void> TransferReviewScreenModel::rejectTask() {
    const auto t = shown();
    if (busy_ || !t || !transferAnswerable(*t) || !container()) co_return;
    QPointer<TransferReviewScreenModel> alive = this;
    const auto l10n = catalog();
    // The busy flag is raised only after the confirmation, so dismissing the sheet leaves nothing
    // to reset.
    const bool confirmed =
        co_await confirmSheet(this, l10n->receiptsTexts().rejectAction(), l10n->receiptsTexts().transferRejectedToast(),
                              l10n->receiptsTexts().rejectAction(), true, QString::fromUtf16(kCancelIcon));
    // The screen or its container may have gone while the sheet was open, and the reads below need
    // both.
    if (!confirmed || !alive || !alive->container()) co_return;
    alive->busy_ = true;
    emit alive->changed();
    auto actions = alive->read(debtActionsProvider);
    auto router = alive->read(routerProvider);
    std::optional<ApiException> refused;
    bool done = false;
    try {
        co_await actions->rejectTransfer(*t);
        done = true;
    } catch (const ApiException& e) { refused = e; }
    if (!alive) co_return;
    if (done) {
        Toast::success(alive, l10n->receiptsTexts().transferRejectedToast());
        // Busy is cleared and announced before the pop: the page may stay, in which case it must
        // be usable again, or the pop may end this model.
        alive->busy_ = false;
        emit alive->changed();
        // The only page left stays, showing the transfer as fetched again.
        if (router->router().canPop()) router->router().pop();
        co_return;
    }
    if (refused) co_await presentRefusal(alive, *refused);
    if (!alive) co_return;
    alive->busy_ = false;
    emit alive->changed();
}

// ---- TransferCardModel -----------------------------------------------------------------------------------------

TransferCardModel::TransferCardModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &TransferCardModel::changed);
}

void TransferCardModel::setDebt(std::optional<Debt> debt) {
    debt_ = std::move(debt);
    emit changed();
}

QVariant TransferCardModel::debtValue() const { return debt_ ? QVariant::fromValue(*debt_) : QVariant(); }

void TransferCardModel::setDebtValue(const QVariant& value) {
    // A value that does not convert to a Debt, such as an invalid variant, clears the card.
    setDebt(value.canConvert<Debt>() ? std::optional(value.value<Debt>()) : std::nullopt);
}

// The text getters test this first and may then dereference the debt and its transfer without
// further checks.
bool TransferCardModel::shown() const {
    return debt_ && debt_->transfer && debt_->transfer->status == DebtTransferStatus::pending;
}

QString TransferCardModel::title() const {
    if (!shown()) return {};
    return l10n().receiptsTexts().transferWaitingTitle(isolate(debt_->transfer->newPersonName()));
}

std::optional<QString> TransferCardModel::shareText() const {
    if (!shown()) return std::nullopt;
    const auto& invite = debt_->transfer->invite;
    // An empty text counts as no link, so canShare is false for an invite whose shareText is "".
    if (invite && invite->shareText && !invite->shareText->isEmpty()) return invite->shareText;
    return std::nullopt;
}

bool TransferCardModel::canShare() const { return shareText().has_value(); }

QString TransferCardModel::body() const {
    if (!shown()) return {};
    // With a link to pass on the card shows the invite text; a pending transfer without one shows
    // the waiting text.
    return canShare() ? l10n().receiptsTexts().transferInviteBody() : l10n().receiptsTexts().transferWaitingBody();
}

QCoro::QmlTask TransferCardModel::cancelMove() { return cancelTask(); }

QCoro::Task<void> TransferCardModel::cancelTask() {
    if (!debt_) co_return;
    // The flow receives its own copy of the debt, so a new debt set on the card while the sheet is
    // open does not change which move is withdrawn. Confirmation, refusal and toast are handled
    // there.
    co_await cancelDebtTransfer(this, *debt_);
}

QCoro::QmlTask TransferCardModel::shareLink() { return shareTask(); }

QCoro::Task<void> TransferCardModel::shareTask() {
    // The text is copied into the coroutine and stays valid during the share, even if the card's
    // debt is replaced meanwhile.
    const auto text = shareText();
    if (!text || !container()) co_return;
    auto share = read(textShareProvider);
    co_await share->share(this, *text);
}
