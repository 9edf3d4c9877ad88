/*
 * Normalises typed amounts into grouped field text, reads that text back into minor units, and
 * keeps the caret beside the same digit when the grouping shifts. The formatter runs each edit
 * through format, while parse applies the same limit on whole digits. The remaining functions work
 * without state on amounts or on finished text: presets, a rounded suggestion, masking and a short
 * form.
 */
#include "app/core/money/amount_input.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/utils/bidi.h"

#include <QRegularExpression>

namespace {

constexpr char16_t kArabicDecimal = 0x066B;

// Shared by format, which cuts at this many digits, and parse, which refuses more; the two must
// agree.
int integerDigitLimit(Currency currency) { return currency == Currency::usd ? 8 : 11; }

// Characters that carry the amount: digits of the three kinds and the points; separators and the rest do not.
bool isSignificant(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u'.' || u == kArabicDecimal || (u >= 0x0660 && u <= 0x0669) ||
           (u >= 0x06F0 && u <= 0x06F9);
}

}  // namespace

QString AmountInput::format(const QString& text, Currency currency) {
    QString normalized = normalizeDigits(text);
    normalized.replace(QChar(kArabicDecimal), u'.');

    const int decimals = currency.decimals();
    QString whole;
    QString fraction;
    bool inFraction = false;
    for (QChar c : normalized) {
        if (c == u'.') {
            // For a currency without decimals the point ends the amount: 1500.75 becomes 1500, not
            // 150075.
            if (decimals == 0) break;
            // A second point changes nothing, so 1.2.3 in dollars becomes 1.23.
            inFraction = true;
        } else if (isAsciiDigit(c)) {
            if (inFraction) {
                if (fraction.size() < decimals) fraction.append(c);
            } else {
                whole.append(c);
            }
        }
    }

    // Stops before the last digit, so 000 keeps one zero. For empty text the bound is -1 and the
    // loop does not run.
    qsizetype firstNonZero = 0;
    while (firstNonZero < whole.size() - 1 && whole.at(firstNonZero) == u'0') ++firstNonZero;
    whole = whole.mid(firstNonZero);
    // Cut after the leading zeros are gone, so that they use up none of the limit.
    whole.truncate(integerDigitLimit(currency));
    if (whole.isEmpty() && inFraction) whole = QStringLiteral("0");

    QString out = groupThousands(whole);
    // The point stays even with no digit after it; otherwise the user could not type past "5." to
    // "5.2".
    if (inFraction) out += u'.' + fraction;
    return displayDigits(out);
}

std::optional<qint64> AmountInput::parse(const QString& text, Currency currency) {
    QString trimmed = text.trimmed();
    if (trimmed.endsWith(u'.')) trimmed.chop(1);
    const auto minor = Money::parseMinor(trimmed, currency);
    if (!minor) return std::nullopt;
    // What parses must be what the field can show: no more whole digits than format keeps.
    qint64 wholeLimit = 1;
    for (int i = 0; i < integerDigitLimit(currency); ++i) wholeLimit *= 10;
    // Dividing by ten for each decimal leaves the whole units: 12345 cents give 123.
    qint64 major = *minor;
    for (int i = 0; i < currency.decimals(); ++i) major /= 10;
    if (major >= wholeLimit) return std::nullopt;
    return minor;
}

QString AmountInput::textFor(qint64 minorUnits, Currency currency) {
    return format(Money(minorUnits, currency).toDecimalString(), currency);
}

AmountEditValue AmountInputFormatter::formatEditUpdate(const AmountEditValue& /*oldValue*/,
                                                       const AmountEditValue& newValue) const {
    const QString formatted = AmountInput::format(newValue.text, currency_);
    const auto length = int(newValue.text.size());

    // The moving end of the selection counts as the caret; an invalid selection counts as the end
    // of the text.
    int source = length;
    if (newValue.selectionBase >= 0 && newValue.selectionExtent >= 0)
        source = std::clamp(newValue.selectionExtent, 0, length);

    // Separators may come and go, so the caret is placed by counting digits and points. With
    // 1,9234 and the caret after the 9, two stand before it, and in 19,234 it lands after the 9
    // again.
    int wanted = 0;
    for (int i = 0; i < source; ++i)
        if (isSignificant(newValue.text.at(i))) ++wanted;

    int caret = 0;
    if (wanted > 0) {
        // Stays at the end when format dropped characters and fewer are left than were counted.
        caret = int(formatted.size());
        int seen = 0;
        for (int i = 0; i < formatted.size(); ++i) {
            if (isSignificant(formatted.at(i)) && ++seen == wanted) {
                caret = i + 1;
                break;
            }
        }
    }
    return AmountEditValue{formatted, caret, caret};
}

QList<qint64> quickAmounts(Currency currency, std::optional<qint64> maximum) {
    static const QList<qint64> iqd{5000, 10000, 25000, 50000, 100000, 250000};
    static const QList<qint64> usd{1000, 2000, 5000, 10000};
    QList<qint64> out;
    for (qint64 preset : currency == Currency::iqd ? iqd : usd)
        if (!maximum || preset <= *maximum) out.append(preset);
    return out;
}

std::optional<qint64> suggestedAmount(std::optional<qint64> amount, Currency currency) {
    if (!amount || *amount <= 0 || currency != Currency::iqd) return std::nullopt;
    // Nearest multiple of 250, halves upwards: 1124 gives 1000 and 1125 gives 1250. Values below
    // 125 would round to 0 and give 250 instead.
    const auto roundTo250 = [](qint64 value) {
        const qint64 rounded = (value + 125) / 250 * 250;
        return rounded == 0 ? qint64(250) : rounded;
    };
    // Above 100 million a thousandth is offered: 250,000,000 suggests 250,000.
    if (*amount > 100'000'000) return roundTo250(*amount / 1000);
    if (*amount % 250 == 0) return std::nullopt;
    return roundTo250(*amount);
}

// Dollars are found by the sign before the digits and dinars by the unit after them, so a bare
// number stays readable. A minus directly before the figure is masked with it.
QString maskAmounts(const QString& text) {
    // Explicit ASCII digit classes; white space in the Unicode sense between a figure and the dinar unit.
    static const QRegularExpression pattern(
        QStringLiteral("-?\\$[0-9][0-9,]*(?:\\.[0-9]+)?|-?[0-9][0-9,]*(?:\\.[0-9]+)?\\s(?:د\\.ع|IQD)"),
        QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    out.replace(pattern, kAmountMask);
    return out;
}

std::optional<QString> compactMoney(const AppLocalizations& l10n, const Money& money, AppLanguage language) {
    // Negated as unsigned, because the smallest qint64 has no positive counterpart.
    const quint64 magnitude = money.amount < 0 ? quint64(0) - quint64(money.amount) : quint64(money.amount);
    const quint64 major = money.currency.decimals() == 2 ? magnitude / 100 : magnitude;
    if (major < 1'000'000) return std::nullopt;
    const bool billion = major >= 1'000'000'000;
    const quint64 unit = billion ? 1'000'000'000 : 1'000'000;
    const quint64 whole = major / unit;
    // Truncated tenths, computed from the remainder so that huge amounts cannot overflow.
    const quint64 tenths = (major % unit) / (unit / 10);
    QString number = QString::number(whole);
    // A zero tenth is left out: 2,040,000 shows 2, while 1,990,000 shows 1.9.
    if (tenths != 0) number += u'.' + QString::number(tenths);

    QString figure = money.amount < 0 ? QStringLiteral("-") : QString();
    if (money.currency == Currency::usd) figure += u'$';
    figure += number;
    // Isolated so that the minus and the dollar sign stay in front of the digits inside
    // right-to-left wording.
    figure = isolateLtr(figure);
    QString text = billion ? l10n.frameTexts().compactBillion(figure) : l10n.frameTexts().compactMillion(figure);
    if (money.currency == Currency::iqd)
        text += u' ' + (language == AppLanguage::en ? QStringLiteral("IQD") : QStringLiteral("د.ع"));
    return displayDigits(text);
}
