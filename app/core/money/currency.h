#pragma once
// The two currencies of the ledger. Rules that tell them apart compare values, never code texts.
#include <QHashFunctions>
#include <QString>
#include <array>
#include <stdexcept>
#include <string>

// A text that does not name what it should (an unknown currency, a malformed amount object).
class MoneyFormatError : public std::runtime_error {
public:
    explicit MoneyFormatError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

class Currency {
public:
    enum Value { usd, iqd };

    constexpr Currency(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // "USD" or "IQD".
    QString code() const;
    // Digits after the decimal point: 2 for dollars (cents), 0 for dinars.
    constexpr int decimals() const { return value_ == usd ? 2 : 0; }

    // Matches the code without regard to case; any other text throws "Unknown currency: " + the code as given.
    static Currency fromCode(const QString& code);

    static constexpr std::array<Value, 2> values{usd, iqd};

private:
    Value value_;
};

inline size_t qHash(Currency c, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(Currency::Value(c)), seed);
}
