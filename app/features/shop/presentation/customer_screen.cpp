/*
 * Drives one customer's screen and its quick-add sheet. The customer comes from a provider watched
 * by user id, with a passed record standing in until a value arrives. derive() joins that customer
 * with the chosen currency to find the shown account, and loadDebt() then follows the account's
 * debt, whose arrival unlocks charges and QR. Getters read customer() and state_, so new data has
 * to rebuild state_ before changed() is emitted. The sheet works on its own copy of the debt and
 * sends the charge through the registry's port.
 */
#include "app/features/shop/presentation/customer_screen.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/money/amount_input.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/amount_field.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "app/features/shop/application/shop_ports.h"
#include "framework/async/detach.h"
#include "framework/routing/router.h"

#include <QDebug>
#include <stdexcept>

CustomerScreenState customerScreenState(const std::optional<Customer>& customer, std::optional<Currency> chosen,
                                        const std::optional<Debt>& debt) {
    CustomerScreenState s;
    if (customer) s.account = customer->accountFor(chosen);
    // The ids are compared because a switch of account runs this once with the new account and the
    // debt of the old one. Without the check, account B would take its actions from account A's
    // permissions until loadDebt() clears the debt.
    const bool debtHere = s.account && debt && debt->id == s.account->id;
    s.quickAdd = s.account && s.account->canAddCharge && debtHere;
    s.qrShown = debtHere && debt->permissions && debt->permissions->canReceiveByQr;
    s.accountActions = s.account.has_value();
    return s;
}

CustomerScreenModel::CustomerScreenModel(QObject* parent) : L10nViewModel(parent) {}

void CustomerScreenModel::onPageSet() {
    fw::PageContext* p = page();
    if (!p) return;
    // Taken before the id, so that the derive() inside setUserId() can already show the passed
    // record. The derive() at the end covers an unchanged id, where setUserId() returns early.
    if (const Customer* passed = record<Customer>()) passed_ = *passed;
    bool ok = false;
    const qint64 id = p->state().param(QStringLiteral("userId")).value_or(QString()).toLongLong(&ok);
    setUserId(ok ? double(id) : 0);
    derive();
}

void CustomerScreenModel::setPassed(const Customer& customer) {
    passed_ = customer;
    derive();
}

void CustomerScreenModel::setUserId(double id) {
    const qint64 next = qint64(id);
    if (next == userId_ && container()) return;
    userId_ = next;
    follow();
}

void CustomerScreenModel::onContainerReady() { follow(); }

void CustomerScreenModel::follow() {
    if (!container()) return;
    value_ = watch("customer", customerProvider(userId_), [this, id = userId_] {
        value_ = read(customerProvider(id));
        derive();
    });
    derive();
}

std::optional<Customer> CustomerScreenModel::customer() const {
    if (value_.hasValue()) return value_.value();
    return passed_;
}

void CustomerScreenModel::derive() {
    // The account has to be known first, since loadDebt() takes its id from state_. The signal
    // comes last, so that QML reads the account and the debt's flags in agreement.
    state_ = customerScreenState(customer(), chosen_, debt_);
    loadDebt();
    emit changed();
}

void CustomerScreenModel::loadDebt() {
    const QString id = state_.account ? state_.account->id : QString();
    // An unchanged account keeps its running watch and its debt, so a reloaded customer doesn't
    // switch the actions off for a moment. No account gives an empty id, which also matches the
    // initial debtFor_.
    if (id == debtFor_) return;
    // Set before the new watch starts, because the callback compares against it and would drop an
    // answer that came at once. The old debt goes and state_ is built again, so the actions stay
    // off until the new debt arrives.
    debtFor_ = id;
    debt_.reset();
    debtWatch_ = fw::Subscription();
    state_ = customerScreenState(customer(), chosen_, debt_);
    if (id.isEmpty() || !container()) return;
    const auto& watchDebt = read(appRegistryProvider)->port<CustomerDebtPorts>().watchDebt;
    if (!watchDebt) return;
    // Loading or failed: the counter's actions wait; the statement and the account stay.
    debtWatch_ = watchDebt(*container(), id, [this, id](std::optional<Debt> debt) {
        // An answer for an account no longer shown is dropped, and an empty one leaves the last
        // debt in place.
        if (id != debtFor_ || !debt) return;
        debt_ = std::move(debt);
        state_ = customerScreenState(customer(), chosen_, debt_);
        emit changed();
    });
}

CustomerScreenModel::Body CustomerScreenModel::body() const {
    if (customer()) return Body::Page;
    // The error shows only with no customer at hand and no load running; while a failed load is
    // being repeated, the skeleton is shown.
    return value_.hasError() && !value_.isLoading() ? Body::Error : Body::Skeleton;
}

QString CustomerScreenModel::name() const {
    const auto c = customer();
    return c ? c->user.name : QString();
}
QString CustomerScreenModel::username() const {
    const auto c = customer();
    return c ? c->user.username.value_or(QString()) : QString();
}
QString CustomerScreenModel::avatarUrl() const {
    const auto c = customer();
    const QString url = c ? c->user.avatarUrl.value_or(QString()) : QString();
    return url.startsWith(QLatin1String("https://")) ? url : QString();
}
bool CustomerScreenModel::isBusiness() const {
    const auto c = customer();
    return c && c->user.isBusiness();
}
QString CustomerScreenModel::lastActivity() const {
    const auto c = customer();
    return c ? shaped(l10n().receiptsTexts().customerLastActivity(DateL10n::fullDate(baghdadDate(c->lastActivityAt))))
             : QString();
}
QVariant CustomerScreenModel::balances() const {
    const auto c = customer();
    return QVariant::fromValue(c ? c->balances : QList<CurrencyBalance>());
}
bool CustomerScreenModel::hasBalances() const {
    const auto c = customer();
    return c && !c->balances.isEmpty();
}
QVariantList CustomerScreenModel::accountOptions() const {
    QVariantList out;
    const auto c = customer();
    if (!c || c->accounts.size() < 2) return out;
    for (const CustomerAccount& a : c->accounts)
        out.append(QVariantMap{{"value", a.currency.code()}, {"label", a.currency.code()}, {"glyph", QString()}});
    return out;
}
QString CustomerScreenModel::shownCurrency() const {
    return state_.account ? state_.account->currency.code() : QString();
}
QStringList CustomerScreenModel::accountIds() const {
    QStringList out;
    if (const auto c = customer())
        for (const CustomerAccount& a : c->accounts) out.append(a.id);
    return out;
}
QString CustomerScreenModel::errorTitle() const { return errorStateText(value_.error(), l10n()).title; }
QString CustomerScreenModel::errorMessage() const { return errorStateText(value_.error(), l10n()).message; }

void CustomerScreenModel::chooseAccount(const QString& code) {
    try {
        chosen_ = Currency::fromCode(code);
    } catch (const std::exception&) { return; }
    derive();
}

void CustomerScreenModel::retry() {
    if (container()) container()->invalidate(customerProvider(userId_));
}

void CustomerScreenModel::openAccount() {
    if (container() && state_.account) read(routerProvider)->router().push(Routes::debt(state_.account->id));
}

QCoro::QmlTask CustomerScreenModel::receivePayment() { return runReceive(); }

QCoro::Task<QVariant> CustomerScreenModel::runReceive() {
    if (!state_.quickAdd || !debt_) co_return QString();
    // The screen can be destroyed while the sheet is open, so the debt and the registry are copied
    // to locals beforehand and self is checked before going on.
    QPointer<CustomerScreenModel> self(this);
    const Debt debt = *debt_;
    const auto registry = read(appRegistryProvider);
    const bool qr = debt.permissions && debt.permissions->canReceiveByQr;
    const auto choice = co_await showAppSheet<bool>(
        this, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Shop/ReceivePaymentSheet.qml")), {{"qrAllowed", qr}});
    // No choice means the sheet closed without one. Otherwise true is QR, left to the caller, and
    // false is cash, recorded here through the port if it is set.
    if (!self || !choice) co_return QString();
    if (*choice) co_return QStringLiteral("qr");
    if (const auto& record = registry->port<CustomerDebtPorts>().recordReceived) co_await record(self, debt);
    co_return QString();
}

QCoro::QmlTask CustomerScreenModel::quickAdd() { return runQuickAdd(); }

QCoro::Task<void> CustomerScreenModel::runQuickAdd() {
    if (!state_.quickAdd || !debt_) co_return;
    co_await showQuickAddSheet(this, *debt_);
}

// ---- Quick add ---------------------------------------------------------------------------------------------

QCoro::Task<void> showQuickAddSheet(QObject* context, Debt debt) {
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return;
    QPointer<QObject> owner(context);
    auto* model = new QuickAddSheetModel(std::move(debt), c->read(appRegistryProvider));
    model->setContainer(c);
    QPointer<QuickAddSheetModel> guard(model);
    co_await showAppSheet<QVariant>(context, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Shop/QuickAddSheet.qml")),
                                    {{"model", QVariant::fromValue<QObject*>(model)}});
    // The model was made without a parent, so it is disposed of here unless it is already gone.
    // deleteLater() waits for the event loop, so runSave() can still show its toast after
    // closeRequested().
    if (guard) guard->deleteLater();
}

QuickAddSheetModel::QuickAddSheetModel(Debt debt, std::shared_ptr<const AppRegistry> registry, QObject* parent)
    : L10nViewModel(parent), debt_(std::move(debt)), registry_(std::move(registry)) {
    const Currency currency = debt_.currency;
    const auto validate = [this, currency](const std::optional<QString>& text) -> std::optional<QString> {
        const auto& check = registry_->port<CustomerDebtPorts>().validateAmount;
        if (check) return check(l10n(), text.value_or(QString()), currency);
        // Used when the port offers no check: text that doesn't parse counts as 0 and is refused
        // like a typed 0, while 1 minor unit or more passes.
        return AmountInput::parse(text.value_or(QString()), currency).value_or(0) > 0
                   ? std::nullopt
                   : std::optional<QString>(l10n().frameTexts().errorUnknown());
    };
    auto* amountField = new AmountFieldModel(currency, this);
    amountField->assist()->setQuickChips(true);
    amountField_ = amountField;
    amount_ = amountField->field();
    amount_->setValidator(validate);
    note_ = new FieldState({}, this);
    amount_->setLabel(l10n().receiptsTexts().fieldAmount());
    note_->setLabel(l10n().wizardTexts().fieldNoteOptional());
    form_ = FormValidation{amount_, note_};
    submit_ = new FormSubmit(this, &form_);
    submit_->setParent(this);
    connect(submit_, &FormSubmit::changed, this, [this] {
        // generalError() lists the same two keys, so a field added to the form needs its key in
        // both places.
        amount_->setServerError(submit_->fieldError(QStringLiteral("amount")));
        note_->setServerError(submit_->fieldError(QStringLiteral("note")));
        emit changed();
    });
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        amount_->setLabel(l10n().receiptsTexts().fieldAmount());
        note_->setLabel(l10n().wizardTexts().fieldNoteOptional());
        emit changed();
    });
}

QString QuickAddSheetModel::hint() const { return l10n().receiptsTexts().shopAddHint(isolate(debt_.otherParty.name)); }

QString QuickAddSheetModel::generalError() const {
    return submit_->generalError({QStringLiteral("amount"), QStringLiteral("note")}, l10n()).value_or(QString());
}

std::optional<QuickAddSheetModel::Charge> QuickAddSheetModel::charge() const {
    const auto minor = AmountInput::parse(amount_->text(), debt_.currency);
    if (!minor) return std::nullopt;
    // The day is read at each call, not when the sheet opens: opened at 23:58 and saved at 00:03
    // UTC+3, the charge gets the new day.
    return Charge{Money(*minor, debt_.currency), baghdadToday(), note_->text()};
}

QCoro::QmlTask QuickAddSheetModel::save() {
    return submit_->submit([this]() { return runSave(); });
}

QCoro::Task<void> QuickAddSheetModel::runSave() {
    QPointer<QuickAddSheetModel> self(this);
    const auto charge = this->charge();
    if (!charge || !container()) co_return;
    const auto& add = registry_->port<CustomerDebtPorts>().addCharge;
    const auto l10n = catalog();
    // If this throws, the lines below don't run, so the sheet isn't asked to close and the input
    // stays. An answer of true means the charge is queued, which picks the toast.
    const bool queued = co_await add(*container(), debt_, charge->amount, charge->date, charge->note);
    if (!self) co_return;
    emit closeRequested();
    Toast::success(self, queued ? l10n->wizardTexts().outboxSavedToast() : l10n->receiptsTexts().shopAddedToast());
}
