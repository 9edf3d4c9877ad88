/*
 * Turns the account type and the code channel into wire words and debug text, and reads the
 * account type back from a server word.
 */
#include "app/core/records/account_type.h"

#include "app/core/network/json_reader.h"

QString AccountType::wire() const {
    return value_ == business ? QStringLiteral("business") : QStringLiteral("personal");
}

AccountType AccountType::fromApi(const std::optional<QString>& word) {
    // The comparison is exact: "Business" with a capital gives personal.
    return word && *word == QLatin1String("business") ? business : personal;
}

AccountType AccountType::read(const JsonReader& r, const char* key) { return fromApi(r.optText(key)); }

QDebug operator<<(QDebug d, AccountType t) {
    // Restores the stream's spacing and quoting on return, so the caller's later output is not
    // affected.
    QDebugStateSaver saver(d);
    d.nospace().noquote() << "AccountType." << t.wire();
    return d;
}

QString OtpChannel::wire() const { return value_ == sms ? QStringLiteral("sms") : QStringLiteral("email"); }

QDebug operator<<(QDebug d, OtpChannel c) {
    QDebugStateSaver saver(d);
    d.nospace().noquote() << "OtpChannel." << c.wire();
    return d;
}
