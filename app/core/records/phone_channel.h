#pragma once
// How a one-time code reaches a phone: the "via" a client asks for and the server answers.
#include <QString>
#include <optional>

class PhoneChannel {
public:
    enum Value { whatsapp, sms };

    constexpr PhoneChannel(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    QString wire() const { return value_ == sms ? QStringLiteral("sms") : QStringLiteral("whatsapp"); }
    // "sms" gives sms; every other word, none included, gives whatsapp.
    static PhoneChannel fromApi(const std::optional<QString>& word) {
        return word && *word == QLatin1String("sms") ? sms : whatsapp;
    }

private:
    Value value_;
};
