/*
 * Reduces typed text to ASCII digits and builds from them the two field formats, the "+964" form
 * and the validation messages. The phone functions all start from localDigits, so formatter,
 * validator and toE164 agree on which digits count. Nothing is kept between calls: the shown text
 * is rebuilt from the digits each time, and the incoming caret position is not used.
 */
#include "app/core/widgets/phone_field.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/numerals.h"

namespace {

QString asciiDigits(const QString& text) {
    const QString normalized = normalizeDigits(text);
    QString digits;
    for (QChar c : normalized)
        if (c >= u'0' && c <= u'9') digits.append(c);
    return digits;
}

QVariantMap toMap(const FormattedText& f) {
    return {{QStringLiteral("text"), f.text}, {QStringLiteral("cursor"), f.cursor}};
}

}  // namespace

QString PhoneField::localDigits(const QString& text) {
    QString digits = asciiDigits(text);
    // The size test spares a short number that itself begins with 964: "9647501234567" has 13
    // digits and becomes "7501234567", while ten digits stay whole.
    if (digits.startsWith(QStringLiteral("964")) && digits.size() > 10) digits.remove(0, 3);
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == u'0') ++zeros;
    return digits.mid(zeros);
}

QString PhoneField::toE164(const QString& text) { return QStringLiteral("+964") + localDigits(text); }

bool PhoneField::isValid(const QString& text) {
    const QString digits = localDigits(text);
    // The size test comes first, so digits[0] is not read from an empty string.
    return digits.size() == 10 && digits[0] == u'7';  // only ASCII digits are left
}

FieldValidator PhoneField::validator(std::shared_ptr<const AppLocalizations> l10n) {
    return [l10n](const std::optional<QString>& text) -> std::optional<QString> {
        const QString value = text.value_or(QString());
        if (value.trimmed().isEmpty()) return l10n->frameTexts().validationRequired();
        if (!isValid(value)) return l10n->frameTexts().validationPhone();
        return std::nullopt;
    };
}

FormattedText formatIraqiPhone(const QString& text, int) {
    // Prefix and zeros go before the cut, so "07501234567" gives "750 123 4567" and keeps its last
    // digit.
    const QString digits = PhoneField::localDigits(text).left(10);
    QString shown;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i == 3 || i == 6) shown.append(u' ');
        shown.append(digits[i]);
    }
    return {shown, int(shown.size())};
}

FormattedText formatOtp(const QString& text, int) {
    const QString digits = asciiDigits(text).left(6);
    return {digits, int(digits.size())};
}

QVariantMap InputFormatters::iraqiPhone(const QString& text, int cursor) const {
    return toMap(formatIraqiPhone(text, cursor));
}

QVariantMap InputFormatters::otp(const QString& text, int cursor) const { return toMap(formatOtp(text, cursor)); }
