/*
 * Checks typed amounts and drives the field and its hints, all in whole minor units of the chosen
 * currency. The text in FieldState is the single source: the parsed amount, words, suggestion and
 * chips are computed from it or from the settings on every read, and the changed signals make QML
 * read again. Picking a hint writes text back into the same FieldState. The field model owns both
 * the state and the hints and passes currency changes on.
 */
#include "app/core/widgets/amount_field.h"

#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/money/amount_input.h"
#include "app/core/money/amount_words.h"

// In minor units, so the dollar limit of 1,000,000,000 cents is $10,000,000.
qint64 defaultAmountLimit(Currency currency) { return currency == Currency::iqd ? 10'000'000'000LL : 1'000'000'000LL; }

// The order matters: a blank text is settled before parsing, so an optional empty field is valid
// and not unreadable. The limit itself is allowed: with no max, 1,000,000,000 cents pass and
// 1,000,000,001 fail.
std::optional<QString> amountValidationMessage(const AppLocalizations& l10n, const QString& text, Currency currency,
                                               std::optional<qint64> max, bool required) {
    const auto shaped = [](const QString& t) { return std::optional<QString>(displayDigits(t)); };
    if (text.trimmed().isEmpty()) {
        if (required) return shaped(l10n.frameTexts().validationRequired());
        return std::nullopt;
    }
    const auto minor = AmountInput::parse(text, currency);
    if (!minor) return shaped(l10n.entriesTexts().amountInvalid());
    if (*minor <= 0) return shaped(l10n.wizardTexts().amountMustBePositive());
    const qint64 limit = max.value_or(defaultAmountLimit(currency));
    if (*minor > limit)
        return shaped(
            l10n.wizardTexts().amountTooHigh(Money(limit, currency).display(appLanguageFromCode(l10n.localeName()))));
    return std::nullopt;
}

int amountKeyboard(Currency currency) {
    const int base = Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    return base | (currency == Currency::usd ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
}

QString currencyTag(AppLanguage language, Currency currency) {
    if (currency == Currency::usd) return QStringLiteral("$");
    return language == AppLanguage::en ? QStringLiteral("IQD") : QStringLiteral("د.ع");
}

// The field is borrowed and must outlive this model. Text edits and language changes both lead to
// changed, because the words and the suggestion depend on both.
AmountAssistModel::AmountAssistModel(FieldState* field, Currency currency, QObject* parent)
    : L10nViewModel(parent), field_(field), currency_(currency) {
    connect(field_, &FieldState::textChanged, this, &AmountAssistModel::changed);
    connect(this, &L10nViewModel::textsChanged, this, &AmountAssistModel::changed);
}

void AmountAssistModel::setCurrency(Currency currency) {
    currency_ = currency;
    emit changed();
}
void AmountAssistModel::setQuickChips(bool on) {
    if (on == quickChips_) return;
    quickChips_ = on;
    emit changed();
}
void AmountAssistModel::setMaximum(std::optional<qint64> max) {
    if (max == max_) return;
    max_ = max;
    emit changed();
}
void AmountAssistModel::setCentred(bool centred) {
    if (centred == centred_) return;
    centred_ = centred;
    emit changed();
}

// Stricter than a plain parse: zero counts as no amount, so "0" shows no words.
std::optional<qint64> AmountAssistModel::amount() const {
    const auto minor = AmountInput::parse(field_->text(), currency_);
    return minor && *minor >= 1 ? minor : std::nullopt;
}

QString AmountAssistModel::words() const {
    const auto minor = amount();
    if (!minor) return {};
    return amountInWords(Money(*minor, currency_), appLanguageFromCode(l10n().localeName()));
}

std::optional<qint64> AmountAssistModel::suggested() const { return suggestedAmount(amount(), currency_); }

QString AmountAssistModel::suggestion() const {
    const auto s = suggested();
    if (!s) return {};
    return l10n().entriesTexts().amountDidYouMean(
        spokenMoney(l10n(), Money(*s, currency_), appLanguageFromCode(l10n().localeName())));
}

// Both the chip labels and chooseChip go through this list, which keeps a label's index matched to
// its amount.
QList<qint64> AmountAssistModel::chipAmounts() const {
    return quickChips_ ? quickAmounts(currency_, max_) : QList<qint64>();
}

// Dollar chips drop the cents by whole division: 5000 becomes "$50".
QStringList AmountAssistModel::chips() const {
    QStringList out;
    for (qint64 a : chipAmounts())
        out.append(currency_ == Currency::usd ? shaped(u'$' + QString::number(a / 100))
                                              : AmountInput::textFor(a, currency_));
    return out;
}

// The text goes in first, so that the caret request refers to the new end and the owner's callback
// finds the field already updated. A server error about the old value is dropped because it no
// longer applies.
void AmountAssistModel::set(qint64 minor) {
    const QString text = AmountInput::textFor(minor, currency_);
    field_->setText(text);
    field_->dropServerError();
    emit caretToEnd();
    if (onSet) onSet(text);
}

void AmountAssistModel::chooseSuggestion() {
    if (const auto s = suggested()) set(*s);
}

// The amounts are computed afresh, so an index from chips drawn before a change may be out of
// range and is then ignored.
void AmountAssistModel::chooseChip(int index) {
    const auto amounts = chipAmounts();
    if (index >= 0 && index < amounts.size()) set(amounts[index]);
}

// The members are initialised in the order they are declared, and field_ has to come before
// assist_, which connects to it at once.
AmountFieldModel::AmountFieldModel(Currency currency, QObject* parent)
    : L10nViewModel(parent),
      currency_(currency),
      field_(new FieldState({}, this)),
      assist_(new AmountAssistModel(field_, currency, this)) {
    connect(this, &L10nViewModel::textsChanged, this, &AmountFieldModel::changed);
}

// The hints get the new currency before changed goes out, so a listener finds both models in
// agreement. The typed text stays as it is and is read in the new currency from then on.
void AmountFieldModel::setCurrency(Currency currency) {
    currency_ = currency;
    assist_->setCurrency(currency);
    emit changed();
}

QString AmountFieldModel::tag() const { return currencyTag(appLanguageFromCode(l10n().localeName()), currency_); }

void AmountFieldModel::setHelpText(const QString& text) {
    if (text == help_) return;
    help_ = text;
    emit changed();
}

// The validator reads the currency and catalog at each run, but max and required are fixed at this
// call, so a new limit needs another call. The limit isn't passed to the hints; their chips follow
// setMaximum.
void AmountFieldModel::validateAsAmount(std::optional<qint64> max, bool required) {
    field_->setValidator([this, max, required](const std::optional<QString>& text) {
        return amountValidationMessage(l10n(), text.value_or(QString()), currency_, max, required);
    });
}

std::optional<qint64> AmountFieldModel::parsed() const { return AmountInput::parse(field_->text(), currency_); }

// Each edit is formatted without a previous value, and the caret is passed as a selection of zero
// length. The field's state is left alone; the caller applies the result.
AmountFormatResult AmountFieldModel::format(const QString& text, int cursor) const {
    const AmountEditValue out =
        AmountInputFormatter(currency_).formatEditUpdate({}, AmountEditValue{text, cursor, cursor});
    return {out.text, out.selectionExtent};
}
