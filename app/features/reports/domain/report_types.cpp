/*
 * Maps reports, presets and groupings to their words and back, and turns a preset into a range of
 * days. The word tables are indexed by enum value, so their order must follow the enum
 * declarations; lookups from text walk the same tables and give none for an unknown word. Ranges
 * rest on firstOfMonth and lastOfMonth, which take month numbers outside 1..12, so callers
 * subtract months without handling the turn of the year.
 */
#include "app/features/reports/domain/report_types.h"

#include <QRegularExpression>

namespace {

constexpr std::array<const char*, 8> kWords{"summary", "by-friend", "statement", "payments",
                                            "monthly", "upcoming",  "overdue",   "installments"};
constexpr std::array<const char*, 9> kPresetNames{"thisMonth", "lastMonth",  "last3Months", "thisYear", "last12Months",
                                                  "next7Days", "next30Days", "next90Days",  "custom"};
constexpr std::array<const char*, 3> kGroupingNames{"day", "week", "month"};

// The first day of month k of year y, k normalised (0 is December of the year before).
QDate firstOfMonth(int year, int month) {
    // Months counted in one running number. For year 2024 and month -1 the index is 24286, which
    // gives year 2023 and remainder 10, so 1 November 2023.
    const int index = year * 12 + (month - 1);
    // Integer division rounds toward zero, so negative indexes are shifted by 11 to round down: -1
    // gives year -1 and month 12.
    const int y = index >= 0 ? index / 12 : (index - 11) / 12;
    return QDate(y, index - y * 12 + 1, 1);
}
// Day 0 of the following month.
QDate lastOfMonth(int year, int month) { return firstOfMonth(year, month + 1).addDays(-1); }

}  // namespace

QString ReportType::api() const { return QString::fromLatin1(kWords[value_]); }

ReportSection ReportType::section() const {
    switch (value_) {
    case summary:
    case byFriend:
    case statement: return ReportSection::balances;
    case payments:
    case monthly: return ReportSection::money;
    case upcoming:
    case overdue:
    case installments: return ReportSection::dues;
    }
    return ReportSection::balances;
}

QList<PeriodPreset> ReportType::presets() const {
    using P = PeriodPreset;
    // The order matters beyond display: the first entry is the default for every type but
    // upcoming. An empty list is what makes hasPeriod false.
    switch (value_) {
    case summary:
    case byFriend:
    case statement:
    case payments: return {P::thisMonth, P::lastMonth, P::last3Months, P::thisYear, P::custom};
    case monthly: return {P::last12Months, P::thisYear, P::custom};
    case upcoming: return {P::next7Days, P::next30Days, P::next90Days, P::custom};
    case overdue:
    case installments: return {};
    }
    return {};
}

PeriodPreset ReportType::defaultPreset() const {
    // Upcoming needs its own case because its first preset is next7Days.
    if (value_ == upcoming) return PeriodPreset::next30Days;
    const auto all = presets();
    return all.isEmpty() ? PeriodPreset::custom : all.first();
}

std::optional<ReportType> ReportType::fromApi(const QString& word) {
    for (Value v : values)
        if (word == QLatin1String(kWords[v])) return ReportType(v);
    return std::nullopt;
}

QString presetName(PeriodPreset preset) { return QString::fromLatin1(kPresetNames[int(preset)]); }
std::optional<PeriodPreset> presetFromName(const QString& name) {
    for (int i = 0; i < int(kPresetNames.size()); ++i)
        if (name == QLatin1String(kPresetNames[i])) return PeriodPreset(i);
    return std::nullopt;
}
QString groupingName(PaymentsGrouping grouping) { return QString::fromLatin1(kGroupingNames[int(grouping)]); }
std::optional<PaymentsGrouping> groupingFromName(const QString& name) {
    for (int i = 0; i < int(kGroupingNames.size()); ++i)
        if (name == QLatin1String(kGroupingNames[i])) return PaymentsGrouping(i);
    return std::nullopt;
}

DateSpan resolvePreset(PeriodPreset preset, const QDate& today) {
    const int y = today.year();
    const int m = today.month();
    switch (preset) {
    case PeriodPreset::thisMonth:
    // Custom lands here when span lacks one of its two ends.
    case PeriodPreset::custom: return {firstOfMonth(y, m), lastOfMonth(y, m)};
    case PeriodPreset::lastMonth: return {firstOfMonth(y, m - 1), lastOfMonth(y, m - 1)};
    // The current month is one of the three: on 15 January 2024 this runs from 1 November 2023 to
    // 31 January 2024.
    case PeriodPreset::last3Months: return {firstOfMonth(y, m - 2), lastOfMonth(y, m)};
    // Eleven months back plus the current one: in March 2024, from 1 April 2023 to 31 March 2024.
    case PeriodPreset::last12Months: return {firstOfMonth(y, m - 11), lastOfMonth(y, m)};
    case PeriodPreset::thisYear: return {QDate(y, 1, 1), QDate(y, 12, 31)};
    case PeriodPreset::next7Days: return {today, today.addDays(7)};
    case PeriodPreset::next30Days: return {today, today.addDays(30)};
    case PeriodPreset::next90Days: return {today, today.addDays(90)};
    }
    return {today, today};
}

DateSpan monthSpan(const QDate& date) {
    return {firstOfMonth(date.year(), date.month()), lastOfMonth(date.year(), date.month())};
}

std::optional<QDate> parseReportMonth(const QString& text) {
    // The whole text (no "$" that lets a final line break through), ASCII digits only.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})")));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    // The pattern checks only digits, so "2024-13" and "0000-05" get this far and are refused
    // here. QDate has no year 0.
    if (month < 1 || month > 12 || year < 1) return std::nullopt;
    return QDate(year, month, 1);
}
