/*
 * Takes the input of a request for a payment code, checks it against the remaining balance of the
 * debt and, once the code is made, closes the sheet and opens the code's page. Amounts are parsed
 * from the field texts at each use, so no second copy can fall behind; rebuild() refreshes labels,
 * help and server messages. show() validates, asks for the code and puts a server maximum back on
 * a field when the amount was refused as too high. openReceiveByQrSheet() governs the model's
 * life: it makes it, waits for the sheet and marks it closed before the delete.
 */
#include "app/features/debt_detail/presentation/payment_qr/receive_by_qr_sheet.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/domain/debt_logic.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/money/amount_input.h"
#include "app/core/network/api_exception.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"

namespace {

const QmlFile kReceiveByQrSheet("DebtDetail", "payment_qr/ReceiveByQrSheet.qml");
const QString kAmountExceeds = QStringLiteral("AMOUNT_EXCEEDS_REMAINING");

std::optional<qint64> parsedOf(const AmountFieldModel* field) {
    return AmountInput::parse(field->field()->text(), field->currency());
}

}  // namespace

QUrl receiveByQrSheetUrl() { return kReceiveByQrSheet; }

ReceiveByQrSheetModel::ReceiveByQrSheetModel(Debt debt, QObject* parent)
    : L10nViewModel(parent), debt_(std::move(debt)) {
    amount_ = new AmountFieldModel(debt_.currency, this);
    discount_ = new AmountFieldModel(debt_.currency, this);
    amount_->field()->setText(AmountInput::textFor(left(), debt_.currency));
    amount_->field()->setValidator([this](const std::optional<QString>&) { return amountError(); });
    discount_->field()->setValidator([this](const std::optional<QString>&) { return discountError(); });
    // Each field alone may reach the whole balance; their sum is checked in discountError().
    for (AmountFieldModel* f : {amount_, discount_}) {
        f->assist()->setQuickChips(true);
        f->assist()->setMaximum(left());
        connect(f->field(), &FieldState::textChanged, this, &ReceiveByQrSheetModel::changed);
    }
    connect(this, &L10nViewModel::textsChanged, this, &ReceiveByQrSheetModel::rebuild);
    rebuild();
}

qint64 ReceiveByQrSheetModel::left() const { return debt_.balance.remaining.amount; }

qint64 ReceiveByQrSheetModel::paidMinor() const { return parsedOf(amount_).value_or(0); }

// A hidden or unreadable discount counts as 0, so callers need no test of their own.
qint64 ReceiveByQrSheetModel::discountMinor() const { return discountShown_ ? parsedOf(discount_).value_or(0) : 0; }

QString ReceiveByQrSheetModel::money(qint64 minor) const {
    return Money(minor, debt_.currency).display(appLanguageFromCode(l10n().localeName()));
}

QString ReceiveByQrSheetModel::hint() const {
    // Isolated: a Latin name first would turn a Kurdish or Arabic sentence left to right.
    return l10n().receiptsTexts().receiveByQrHint(isolate(debt_.otherParty.name));
}

QStringList ReceiveByQrSheetModel::chips() const {
    QStringList out;
    // The labels keep the order of receiveQrChips(), because use() takes a label's position as the
    // index into the same list.
    for (const AmountChip& chip : receiveQrChips(debt_)) {
        const QString amount = money(chip.money.amount);
        switch (chip.kind) {
        case ReceiveQrChip::allLeft: out.append(l10n().receiptsTexts().receiveAllLeft()); break;
        case ReceiveQrChip::nextInstallment:
            out.append(shaped(l10n().frameTexts().receiveNextInstallment(amount)));
            break;
        case ReceiveQrChip::half: out.append(shaped(l10n().receiptsTexts().receiveHalf(amount))); break;
        }
    }
    return out;
}

std::optional<QString> ReceiveByQrSheetModel::amountError() const {
    return amountValidationMessage(l10n(), amount_->field()->text(), debt_.currency, left());
}

std::optional<QString> ReceiveByQrSheetModel::discountError() const {
    if (!discountShown_) return std::nullopt;
    const QString text = discount_->field()->text().trimmed();
    if (!text.isEmpty() && !parsedOf(discount_)) return shaped(l10n().entriesTexts().amountInvalid());
    // The amount and the discount share one limit: with 100000 left, 80000 paid and 30000 off make
    // 110000 and are refused, while 20000 off fits exactly.
    const qint64 sum = paidMinor() + discountMinor();
    if (sum > 0 && sum > left()) return shaped(l10n().entriesTexts().discountTooMuch(money(left())));
    return std::nullopt;
}

void ReceiveByQrSheetModel::rebuild() {
    const auto& l = l10n();
    amount_->field()->setLabel(l.receiptsTexts().fieldAmount());
    discount_->field()->setLabel(l.receiptsTexts().fieldDiscount());
    amount_->setHelpText(shaped(l.entriesTexts().amountUpTo(money(left()))));
    // The server's maximum under the discount while it shows, else under the amount.
    amount_->field()->setServerError(discountShown_ ? std::nullopt : serverMax_);
    // The other field gets nullopt, which takes away a message set there before the discount was
    // shown or removed.
    discount_->field()->setServerError(discountShown_ ? serverMax_ : std::nullopt);
    emit changed();
}

void ReceiveByQrSheetModel::setServerMax(std::optional<QString> message) {
    serverMax_ = std::move(message);
    rebuild();
}

void ReceiveByQrSheetModel::use(int chip) {
    const QList<AmountChip> all = receiveQrChips(debt_);
    if (chip < 0 || chip >= all.size()) return;
    serverMax_.reset();
    amount_->field()->setText(AmountInput::textFor(all[chip].money.amount, debt_.currency));
    // A chip sets the amount alone; a discount kept from before could push the sum over what is
    // left.
    discount_->field()->setText(QString());
    rebuild();
}

void ReceiveByQrSheetModel::closeWithDiscount() {
    // The discount is filled with what the amount leaves: 100000 left and 80000 paid give 20000.
    // An amount that covers the balance leaves nothing to fill.
    const qint64 rest = left() - paidMinor();
    if (!discountShown_ || rest <= 0) return;
    discount_->field()->setText(AmountInput::textFor(rest, debt_.currency));
    rebuild();
}

void ReceiveByQrSheetModel::showDiscount() {
    discountShown_ = true;
    rebuild();
}

void ReceiveByQrSheetModel::removeDiscount() {
    discountShown_ = false;
    discount_->field()->setText(QString());
    discount_->field()->clearMessages();
    rebuild();
}

QCoro::QmlTask ReceiveByQrSheetModel::show() { return showTask(); }

QCoro::Task<void> ReceiveByQrSheetModel::showTask() {
    if (busy_ || closed_) co_return;
    // A maximum from an earlier request would otherwise stay on the field during this one.
    setServerMax(std::nullopt);
    bool valid = amount_->field()->validate();
    // validate() stands first so that it runs even when the amount failed, and both fields show
    // their messages.
    if (discountShown_) valid = discount_->field()->validate() && valid;
    if (!valid) co_return;
    fw::ProviderContainer* c = container();
    if (!c) co_return;
    const Money paid(paidMinor(), debt_.currency);
    const qint64 off = discountMinor();
    // A discount of 0 is sent as none.
    const std::optional<Money> discount = off >= 1 ? std::optional(Money(off, debt_.currency)) : std::nullopt;
    busy_ = true;
    emit changed();
    QPointer<ReceiveByQrSheetModel> alive = this;
    // Read before the await, because the model may be gone when the answer comes.
    auto actions = c->read(debtActionsProvider);
    auto router = c->read(routerProvider);
    std::optional<PaymentQrCode> code;
    std::exception_ptr failure;
    try {
        code = co_await actions->createPaymentQr(debt_, paid, discount);
    } catch (...) { failure = std::current_exception(); }
    // After the sheet closes, the model lives on until its delayed delete, so closed_ is tested
    // besides the pointer. A code that comes then opens no page.
    if (!alive || alive->closed_) co_return;
    alive->busy_ = false;
    if (code) {
        emit alive->closeRequested();
        router->router().push(Routes::paymentQr(code->id), *code);
        emit alive->changed();
        co_return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        std::optional<Money> max;
        try {
            // If the maximum cannot be read from the error, max stays empty and the failure is
            // shown as a toast instead.
            max = metaMoney(e, QStringLiteral("max"));
        } catch (const std::exception&) {}
        if (e.code() == kAmountExceeds && max)
            alive->setServerMax(alive->shaped(alive->l10n().wizardTexts().amountTooHigh(
                max->display(appLanguageFromCode(alive->l10n().localeName())))));
        else Toast::failure(alive, failure);
    } catch (...) { Toast::error(alive, alive->l10n().frameTexts().errorUnknown()); }
    emit alive->changed();
}

QCoro::Task<void> openReceiveByQrSheet(QObject* context, Debt debt) {
    if (!context) co_return;
    // The context is the parent, so the model goes with it if it is destroyed first; guard tells
    // that case after the await.
    auto* model = new ReceiveByQrSheetModel(std::move(debt), context);
    if (fw::ProviderContainer* c = containerFor(context)) model->setContainer(c);
    QPointer<ReceiveByQrSheetModel> guard = model;
    co_await showAppSheet<bool>(context, receiveByQrSheetUrl(),
                                {{QStringLiteral("model"), QVariant::fromValue(model)}});
    // Released on a later turn: the closing sheet's bindings may still read it.
    if (guard) {
        guard->markClosed();
        guard->deleteLater();
    }
}
