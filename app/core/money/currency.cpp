/*
 * Converts a currency to its three-letter code and back; text is upper-cased but not trimmed, so
 * "usd" matches and " usd" throws.
 */
#include "app/core/money/currency.h"

QString Currency::code() const { return value_ == usd ? QStringLiteral("USD") : QStringLiteral("IQD"); }

Currency Currency::fromCode(const QString& code) {
    const QString upper = code.toUpper();
    if (upper == QLatin1String("USD")) return usd;
    if (upper == QLatin1String("IQD")) return iqd;
    throw MoneyFormatError(QStringLiteral("Unknown currency: ") + code);
}
