#pragma once
// An amount: a signed count of minor units of one currency. No arithmetic here: callers work on the counts.
#include "app/core/l10n/app_language.h"
#include "app/core/money/currency.h"
#include "app/core/network/json_reader.h"

#include <QHashFunctions>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

struct Money {
    qint64 amount = 0;
    Currency currency = Currency::iqd;
    // Display text the server may send; stored and written back, never shown, no part of equality.
    std::optional<QString> formatted;

    Money() = default;
    Money(qint64 amount, Currency currency, std::optional<QString> formatted = std::nullopt)
        : amount(amount), currency(currency), formatted(std::move(formatted)) {}

    bool operator==(const Money& other) const { return amount == other.amount && currency == other.currency; }

    // {"amount": number, "currency": code, "formatted"?: text}; a fractional amount is cut toward zero.
    // Throws MoneyFormatError on a missing or mistyped field or an unknown currency.
    static Money fromJson(const nlohmann::ordered_json& json);
    // The same rules through a record's strict reader: failures are DecodeError with the field's JSON path.
    static Money fromJson(const JsonReader& reader);
    nlohmann::ordered_json toJson() const;

    // Major units with exactly the currency's decimals, no grouping, "-" first when negative: the request form.
    QString toDecimalString() const;
    // Absolute value, integer part grouped with ",", then "." and the decimals when the currency has any.
    QString formatNumber() const;
    // Display text with western digits; with isolate the sign, "$" and the number sit in a left-to-right
    // isolate and the dinar unit stays outside.
    QString format(AppLanguage language, bool isolate = false) const;
    // format passed through digit shaping: the text every screen shows.
    QString display(AppLanguage language, bool isolate = false) const;

    // "Money(1050 USD)".
    QString toString() const;

    // Typed amount text to minor units, or none when it is not a valid amount of the currency.
    static std::optional<qint64> parseMinor(const QString& text, Currency currency);
};

inline size_t qHash(const Money& m, size_t seed = 0) noexcept {
    return qHashMulti(seed, m.amount, static_cast<int>(Currency::Value(m.currency)));
}

// Groups an integer digit text with "," every three digits from the right: "1234567" -> "1,234,567".
QString groupThousands(const QString& digits);
