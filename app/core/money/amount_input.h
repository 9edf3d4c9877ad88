#pragma once
// Typing amounts: the live normaliser of amount fields, its parser, the caret-keeping formatter, and the small
// helpers around amounts (presets, rounded suggestion, compact form, masking inside server texts).
#include "app/core/money/money.h"

#include <QList>
#include <QString>
#include <optional>

class AppLocalizations;  // the generated catalog; its users include it

class AmountInput {
public:
    // The field text for whatever was typed: digits only (either Arabic-Indic form accepted), one "." with at most
    // the currency's decimals (dinars end at a "."), no leading zeros, at most 8 (USD) or 11 (IQD) integer
    // digits, grouped with ","; digits shaped for display.
    static QString format(const QString& text, Currency currency);
    // Trimmed, one trailing "." dropped, then Money::parseMinor; none past the whole digits that format keeps
    // (8 for USD, 11 for IQD, leading zeros not counted).
    static std::optional<qint64> parse(const QString& text, Currency currency);
    // The field text for an amount (the sign is dropped).
    static QString textFor(qint64 minorUnits, Currency currency);
};

// The text and caret of an edit. A selection with a negative end is invalid.
struct AmountEditValue {
    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;

    bool operator==(const AmountEditValue&) const = default;
};

class AmountInputFormatter {
public:
    explicit AmountInputFormatter(Currency currency) : currency_(currency) {}
    Currency currency() const { return currency_; }

    // The normalised text with the caret after as many digits and points as stood before it in the typed text.
    AmountEditValue formatEditUpdate(const AmountEditValue& oldValue, const AmountEditValue& newValue) const;

private:
    Currency currency_;
};

// Preset chips of a currency in their fixed order, without those above the maximum.
QList<qint64> quickAmounts(Currency currency, std::optional<qint64> maximum = std::nullopt);

// A round dinar amount to offer under the field (multiples of 250), or none.
std::optional<qint64> suggestedAmount(std::optional<qint64> amount, Currency currency);

// "••••••" in place of every amount written in a text (ASCII digits only).
QString maskAmounts(const QString& text);

inline const QString kAmountMask = QStringLiteral("••••••");

// Very large amounts shortened to millions or billions with one truncated decimal, or none below a million major
// units; the catalog's compactMillion / compactBillion word the figure.
std::optional<QString> compactMoney(const AppLocalizations& l10n, const Money& money, AppLanguage language);
