/*
 * Reads, writes and formats an amount held as a signed count of minor units. Both JSON entry
 * points refuse the lowest 64-bit value, so an amount read here can be negated. The text forms
 * share one splitter that yields unsigned digits; the sign is added separately, and formatNumber
 * leaves it out. Display text grows in layers: grouped number, then sign and currency mark, then
 * digit shaping. Typed text goes the other way and yields only counts of zero or more.
 */
#include "app/core/money/money.h"

#include "app/core/l10n/numerals.h"
#include "app/core/network/json_reader.h"
#include "app/core/utils/bidi.h"

#include <cmath>
#include <limits>

namespace {

// No amount needs the lowest 64-bit value, and it is the one whose sign cannot be dropped: refused on reading.
// Absolute value as digits; safe for the most negative count.
QString absDigits(qint64 amount) {
    // Negating in unsigned arithmetic wraps instead of overflowing, so the lowest value gives
    // 9223372036854775808; a signed minus would be undefined there.
    const quint64 magnitude = amount < 0 ? quint64(0) - quint64(amount) : quint64(amount);
    return QString::number(magnitude);
}

// Absolute decimal text without sign: integer part and fraction (empty without decimals).
std::pair<QString, QString> decimalParts(qint64 amount, int decimals) {
    QString digits = absDigits(amount);
    if (decimals == 0) return {digits, QString()};
    // Pads so that at least one digit is left for the integer part: 5 cents becomes "005", which
    // splits into "0" and "05".
    if (digits.size() < decimals + 1) digits = QString(decimals + 1 - digits.size(), u'0') + digits;
    return {digits.left(digits.size() - decimals), digits.right(decimals)};
}

QString iqdUnit(AppLanguage language) {
    return language == AppLanguage::en ? QStringLiteral("IQD") : QStringLiteral("د.ع");
}

}  // namespace

QString groupThousands(const QString& digits) {
    const qsizetype n = digits.size();
    QString out;
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: "12345" gets
        // one at i = 2, giving "12,345". The i > 0 test keeps "123" from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0) out.append(u',');
        out.append(digits.at(i));
    }
    return out;
}

Money Money::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw MoneyFormatError(QStringLiteral("money: expected an object"));

    const auto amountIt = json.find("amount");
    if (amountIt == json.end() || !amountIt->is_number())
        throw MoneyFormatError(QStringLiteral("amount: expected a number"));
    qint64 amount = 0;
    // The unsigned test must come first, because the library's is_number_integer is true for
    // unsigned numbers too, and a value above the signed maximum would then skip the range check.
    if (amountIt->is_number_unsigned()) {
        const auto value = amountIt->get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<qint64>::max()))
            throw MoneyFormatError(QStringLiteral("amount: out of range"));
        amount = qint64(value);
    } else if (amountIt->is_number_integer()) {
        amount = amountIt->get<std::int64_t>();
    } else {
        const double value = amountIt->get<double>();
        // Both ends are 2^63 in magnitude: the lowest whole number has no positive counterpart.
        if (!std::isfinite(value) || value <= -9223372036854775808.0 || value >= 9223372036854775808.0)
            throw MoneyFormatError(QStringLiteral("amount: out of range"));
        // A number written with a decimal point passes only when it is whole: 1050.0 is read as
        // 1050, while 10.5 throws.
        if (value != std::trunc(value)) throw MoneyFormatError(QStringLiteral("amount: expected a whole number"));
        amount = qint64(value);
    }
    // Catches the lowest value arriving through the signed integer branch; the floating-point
    // branch has already refused it.
    if (amount == std::numeric_limits<qint64>::min()) throw MoneyFormatError(QStringLiteral("amount: out of range"));

    const auto currencyIt = json.find("currency");
    if (currencyIt == json.end() || !currencyIt->is_string())
        throw MoneyFormatError(QStringLiteral("currency: expected a text"));
    const Currency currency = Currency::fromCode(QString::fromStdString(currencyIt->get<std::string>()));

    std::optional<QString> formatted;
    const auto formattedIt = json.find("formatted");
    // A null counts as absent, while a value of another type than text throws.
    if (formattedIt != json.end() && !formattedIt->is_null()) {
        if (!formattedIt->is_string()) throw MoneyFormatError(QStringLiteral("formatted: expected a text"));
        formatted = QString::fromStdString(formattedIt->get<std::string>());
    }
    return Money(amount, currency, std::move(formatted));
}

Money Money::fromJson(const JsonReader& reader) {
    const qint64 amount = reader.whole("amount");
    if (amount == std::numeric_limits<qint64>::min()) reader.fail("amount", QStringLiteral("out of range"));
    const QString code = reader.text("currency");
    // Optional because Currency has no default value to start from. The catch turns an unknown
    // code into the reader's own failure, and the dereference below relies on fail not returning.
    std::optional<Currency> currency;
    try {
        currency = Currency::fromCode(code);
    } catch (const MoneyFormatError& e) { reader.fail("currency", e.message()); }
    return Money(amount, *currency, reader.optText("formatted"));
}

nlohmann::ordered_json Money::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["amount"] = amount;
    json["currency"] = currency.code().toStdString();
    if (formatted) json["formatted"] = formatted->toStdString();
    return json;
}

QString Money::toDecimalString() const {
    const auto [whole, fraction] = decimalParts(amount, currency.decimals());
    // The sign comes from the amount, not from the integer part, so -5 cents gives "-0.05"
    // although its integer part is 0.
    QString out = amount < 0 ? QStringLiteral("-") : QString();
    out += whole;
    if (!fraction.isEmpty()) out += u'.' + fraction;
    return out;
}

QString Money::formatNumber() const {
    const auto [whole, fraction] = decimalParts(amount, currency.decimals());
    QString out = groupThousands(whole);
    if (!fraction.isEmpty()) out += u'.' + fraction;
    return out;
}

QString Money::format(AppLanguage language, bool isolate) const {
    QString figure = amount < 0 ? QStringLiteral("-") : QString();
    if (currency == Currency::usd) figure += u'$';
    figure += formatNumber();
    // Isolation has to happen before the dinar unit is appended, or the unit would end up inside
    // the left-to-right run.
    if (isolate) figure = isolateLtr(figure);
    if (currency == Currency::iqd) figure += u' ' + iqdUnit(language);
    return figure;
}

QString Money::display(AppLanguage language, bool isolate) const { return displayDigits(format(language, isolate)); }

QString Money::toString() const {
    return QStringLiteral("Money(") + QString::number(amount) + u' ' + currency.code() + u')';
}

std::optional<qint64> Money::parseMinor(const QString& text, Currency currency) {
    // Eastern digits become ASCII first, since the digit checks below accept nothing else.
    const QString normalized = normalizeDigits(text);
    QString compact;
    compact.reserve(normalized.size());
    for (QChar c : normalized) {
        // Commas and spaces are dropped wherever they stand, without checking the grouping: "1,2
        // 3" reads as 123.
        if (c == u',' || c.isSpace()) continue;
        compact.append(c);
    }

    const int decimals = currency.decimals();
    const qsizetype dot = compact.indexOf(u'.');
    const QString whole = dot < 0 ? compact : compact.left(dot);
    const QString fraction = dot < 0 ? QString() : compact.mid(dot + 1);
    if (whole.isEmpty()) return std::nullopt;
    // A point must be followed by one digit up to the currency's decimals: for dollars "5." and
    // "1.234" are refused, for dinars every point is. This also keeps the padding count below from
    // going negative.
    if (dot >= 0 && (decimals == 0 || fraction.isEmpty() || fraction.size() > decimals)) return std::nullopt;
    // The digit checks also refuse a sign, and a second point, which would sit in the fraction.
    for (QChar c : whole)
        if (!isAsciiDigit(c)) return std::nullopt;
    for (QChar c : fraction)
        if (!isAsciiDigit(c)) return std::nullopt;

    // Filling the fraction to full width makes the joined digits the minor count: "10.5" dollars
    // gives "10", "5" and "0", so 1050. A count too large for 64 bits fails the conversion and
    // yields none.
    const QString digits = whole + fraction + QString(decimals - fraction.size(), u'0');
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}
