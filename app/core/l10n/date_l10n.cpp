/*
 * Builds date texts in steps: l10nIsoDate gives the bare text, the display methods isolate it, and
 * displayDigits comes last. Month and weekday names come from a catalog, chosen by number.
 * parseCompactDate goes the other way and turns typed digits into ASCII before it matches them, so
 * a valid date with a four-digit year survives formatCompactDate and back.
 */
#include "app/core/l10n/date_l10n.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/numerals.h"

#include <QRegularExpression>

namespace {

// The isolate keeps year, month and day in order inside a right-to-left line, where the groups
// around the hyphens could otherwise be reordered.
QString ltrIsolated(const QString& value) { return QChar(kLri) + value + QChar(kPdi); }

// The width is a minimum: pad(3, 2) gives "03", while a longer value is not cut.
QString pad(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

}  // namespace

QString l10nIsoDate(QDate date) {
    return pad(date.year(), 4) + u'-' + pad(date.month(), 2) + u'-' + pad(date.day(), 2);
}

QString DateL10n::fullDate(QDate date) { return displayDigits(ltrIsolated(l10nIsoDate(date))); }

QString DateL10n::monthName(const AppLocalizations& c, int month) {
    switch (month) {
    case 1: return c.frameTexts().month1();
    case 2: return c.frameTexts().month2();
    case 3: return c.frameTexts().month3();
    case 4: return c.frameTexts().month4();
    case 5: return c.frameTexts().month5();
    case 6: return c.frameTexts().month6();
    case 7: return c.frameTexts().month7();
    case 8: return c.frameTexts().month8();
    case 9: return c.frameTexts().month9();
    case 10: return c.frameTexts().month10();
    case 11: return c.frameTexts().month11();
    default: return c.frameTexts().month12();
    }
}

// Skips the four year digits and the first hyphen: "2024-03-09" becomes "03-09". The offset holds
// only for a year of four characters.
QString DateL10n::chartDate(QDate date) { return displayDigits(ltrIsolated(l10nIsoDate(date).mid(5))); }

// plain_ is declared before language_, so it is already set when language_ is worked out from it;
// the parameter has been moved from by then. The catalog must not be null.
AppDates::AppDates(std::shared_ptr<const AppLocalizations> plainCatalog)
    : plain_(std::move(plainCatalog)), language_(appLanguageOfLocale(plain_->localeName())) {}

QString AppDates::formatFullDate(QDate date) const {
    // U+060C is the Arabic comma, used for both Kurdish and Arabic.
    const QString separator = language_ == AppLanguage::en ? QStringLiteral(", ") : QStringLiteral("\u060C ");
    return weekday(date.dayOfWeek()) + separator + formatShortDate(date);
}

QString AppDates::formatShortDate(QDate date) const { return displayDigits(ltrIsolated(l10nIsoDate(date))); }

QString AppDates::formatCompactDate(QDate date) { return l10nIsoDate(date); }

QString AppDates::formatMonthYear(QDate date) const {
    // Kurdish attaches the letter U+06CC to the end of the month name before the space; the other
    // two languages need only the space.
    const QString glue = language_ == AppLanguage::ckb ? QStringLiteral("\u06CC ") : QStringLiteral(" ");
    return displayDigits(DateL10n::monthName(*plain_, date.month()) + glue + QString::number(date.year()));
}

QString AppDates::formatYear(QDate date) const { return displayDigits(QString::number(date.year())); }

QString AppDates::formatDecimal(qint64 number) const { return displayDigits(QString::number(number)); }

QStringList AppDates::narrowWeekdays() const {
    QStringList out;
    // QDate counts Monday as 1 and Sunday as 7, so a week that starts on Sunday puts 7 ahead of 1
    // to 6.
    for (int n : {7, 1, 2, 3, 4, 5, 6}) out << weekdayShort(n);
    return out;
}

QString AppDates::weekday(int number) const {
    const AppLocalizations& c = *plain_;
    // QDate::dayOfWeek() gives 0 for an invalid date, which lands on the default like 7 does.
    switch (number) {
    case 1: return c.frameTexts().weekday1();
    case 2: return c.frameTexts().weekday2();
    case 3: return c.frameTexts().weekday3();
    case 4: return c.frameTexts().weekday4();
    case 5: return c.frameTexts().weekday5();
    case 6: return c.frameTexts().weekday6();
    default: return c.frameTexts().weekday7();
    }
}

QString AppDates::weekdayShort(int number) const {
    const AppLocalizations& c = *plain_;
    switch (number) {
    case 1: return c.frameTexts().weekdayShort1();
    case 2: return c.frameTexts().weekdayShort2();
    case 3: return c.frameTexts().weekdayShort3();
    case 4: return c.frameTexts().weekdayShort4();
    case 5: return c.frameTexts().weekdayShort5();
    case 6: return c.frameTexts().weekdayShort6();
    default: return c.frameTexts().weekdayShort7();
    }
}

std::optional<QDate> AppDates::parseCompactDate(const std::optional<QString>& text) {
    // Month and day may have one digit, the year needs four: "2024-3-9" matches, "24-3-9" does
    // not.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    // A missing text becomes an empty one, which the pattern refuses. Digits are normalised first
    // because the pattern knows only ASCII ones.
    const QString typed = normalizeDigits(text.value_or(QString())).trimmed();
    const auto match = pattern.match(typed);
    if (!match.hasMatch()) return std::nullopt;
    const int year = match.capturedView(1).toInt();
    const int month = match.capturedView(2).toInt();
    const int day = match.capturedView(3).toInt();
    const QDate date(year, month, day);
    // The pattern checks only the shape, so "2024-02-30" and "2024-13-01" get this far and are
    // refused here.
    if (!date.isValid() || date.month() != month || date.day() != day) return std::nullopt;
    return date;
}
