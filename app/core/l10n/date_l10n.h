#pragma once
// The app's own date texts: ISO dates isolated left to right and digit-shaped, month and weekday names from the
// catalogs (the toolkit's locale data has no Central Kurdish).
#include "app/core/l10n/app_language.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <optional>

class AppLocalizations;  // the generated catalog; its users include it

// What screens call on a catalog.
namespace DateL10n {
// LRI, yyyy-mm-dd, PDI, through displayDigits. No weekday, no zone conversion (the caller's step).
QString fullDate(QDate date);
// month1..month11 for 1..11, month12 for 12 and for any other number; read through the given catalog.
QString monthName(const AppLocalizations& catalog, int month);
// "mm-dd" isolated left to right and digit-shaped: the dashboard timeline's axis labels.
QString chartDate(QDate date);
}  // namespace DateL10n

// The dates the stock components (date picker, date range picker, date field) show. Holds the plain catalog
// of its language; weekday names are read from it, never through the digit facade.
class AppDates {
public:
    explicit AppDates(std::shared_ptr<const AppLocalizations> plainCatalog);

    AppLanguage language() const { return language_; }
    // Weekday name, "، " (", " in English), then the isolated, shaped ISO date.
    QString formatFullDate(QDate date) const;
    QString formatShortDate(QDate date) const;
    // The editable text of the date field: plain yyyy-mm-dd, never isolated or shaped.
    static QString formatCompactDate(QDate date);
    // "{month} {year}", Kurdish "{month}ی {year}"; the year is not isolated; shaped as a whole.
    QString formatMonthYear(QDate date) const;
    QString formatYear(QDate date) const;
    QString formatDecimal(qint64 number) const;
    // Seven initials, Sunday first.
    QStringList narrowWeekdays() const;
    // 1 is Monday; 1..6 as given, anything else Sunday.
    QString weekday(int number) const;
    QString weekdayShort(int number) const;
    // yyyy-m-d in ASCII, Arabic-Indic or Extended Arabic-Indic digits, spaces around allowed; none otherwise.
    static std::optional<QDate> parseCompactDate(const std::optional<QString>& text);

private:
    std::shared_ptr<const AppLocalizations> plain_;
    AppLanguage language_;
};

// yyyy-mm-dd of the date's own fields (year padded to four digits).
QString l10nIsoDate(QDate date);
