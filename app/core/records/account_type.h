#pragma once
// The account's type and the channel of an account verification code.
#include <QDebug>
#include <QHashFunctions>
#include <QString>
#include <optional>

class JsonReader;

class AccountType {
public:
    enum Value { personal, business };

    constexpr AccountType(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // "personal" or "business".
    QString wire() const;
    // "business" gives business; any other word, none included, gives personal (so no word fails a record).
    static AccountType fromApi(const std::optional<QString>& word);
    // The field `key` of r: a text or none (another JSON type fails), then fromApi.
    static AccountType read(const JsonReader& r, const char* key);

private:
    Value value_;
};

inline size_t qHash(AccountType t, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(AccountType::Value(t)), seed);
}
QDebug operator<<(QDebug d, AccountType t);

class OtpChannel {
public:
    enum Value { email, sms };

    constexpr OtpChannel(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // "email" or "sms": the "channel" of a verification request and the end of its cooldown key.
    QString wire() const;

private:
    Value value_;
};

inline size_t qHash(OtpChannel c, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(OtpChannel::Value(c)), seed);
}
QDebug operator<<(QDebug d, OtpChannel c);
