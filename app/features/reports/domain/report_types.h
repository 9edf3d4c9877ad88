#pragma once
// The eight reports, their path words and list sections, the period presets and the date arithmetic behind them.
// Every date here is a calendar day of the UTC+3 calendar.
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

enum class ReportSection { balances, money, dues };

// JSON and labels use the names as written here.
enum class PeriodPreset {
    thisMonth,
    lastMonth,
    last3Months,
    thisYear,
    last12Months,
    next7Days,
    next30Days,
    next90Days,
    custom
};

enum class PaymentsGrouping { day, week, month };

// First and last day, both included.
using DateSpan = std::pair<QDate, QDate>;

class ReportType {
public:
    // Declaration order is the order of the reports list.
    enum Value { summary, byFriend, statement, payments, monthly, upcoming, overdue, installments };
    static constexpr std::array<Value, 8> values{summary, byFriend, statement, payments,
                                                 monthly, upcoming, overdue,   installments};

    constexpr ReportType(Value v) : value_(v) {}  // NOLINT(google-explicit-constructor): used as the enum it wraps
    constexpr operator Value() const { return value_; }

    // The word of server paths, routes, preference keys and file names ("by-friend" for byFriend).
    QString api() const;
    ReportSection section() const;
    // The presets the panel offers, in its order; empty for the reports without a period.
    QList<PeriodPreset> presets() const;
    PeriodPreset defaultPreset() const;
    bool hasPeriod() const { return !presets().isEmpty(); }
    // The type of an exact, case-sensitive path word.
    static std::optional<ReportType> fromApi(const QString& word);
    // A provider family key's text.
    QString keyText() const { return api(); }

private:
    Value value_;
};

QString presetName(PeriodPreset preset);
std::optional<PeriodPreset> presetFromName(const QString& name);
QString groupingName(PaymentsGrouping grouping);
std::optional<PaymentsGrouping> groupingFromName(const QString& name);

// The range of a preset on the given day (months normalised the calendar way; a month's last day is day 0 of
// the next month).
DateSpan resolvePreset(PeriodPreset preset, const QDate& today);
// The first and last day of the date's month.
DateSpan monthSpan(const QDate& date);
// "yyyy-mm" of a report link (ASCII digits, month 1..12) as its month's first day; none for anything else.
std::optional<QDate> parseReportMonth(const QString& text);
