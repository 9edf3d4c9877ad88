#pragma once
// The home's money in detail for one currency: which cards show, and every number the cards draw (timeline strip,
// months chart, type ring, top people, on-time rings, due rows). QML and the painters only draw these.
#include "app/core/debts/domain/analytics_models.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "app/core/l10n/app_language.h"
#include "app/features/home/presentation/home_rows.h"
#include "app/features/home/presentation/home_sections.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class AppLocalizations;

enum class AnalyticsCardKind { timeline, months, types, people, onTime };
// "timeline", "months", "types", "people", "onTime": the QML key of a card.
QString nameOf(AnalyticsCardKind kind);

struct AnalyticsCardSpec {
    AnalyticsCardKind kind;
    QString title;

    bool operator==(const AnalyticsCardSpec&) const = default;
};

// The cards of a block, in their order, with their titles.
QList<AnalyticsCardSpec> analyticsCards(const AppLocalizations& l10n, const CurrencyAnalytics& block);

// The first three upcoming dues in the block's currency, in list order.
QList<DueItem> timelineDues(const QList<DueItem>& upcoming, Currency currency);

// ---- Timeline strip -----------------------------------------------------------------------------------------

struct TimelineColumn {
    // Thousandths of their half; 0 is no bar.
    qint64 receive = 0;
    qint64 pay = 0;

    bool operator==(const TimelineColumn&) const = default;
};

struct TimelineGeometry {
    bool empty = true;
    // The upper half's share of the strip in thousandths; the lower half has 1000 - split.
    qint64 split = 500;
    std::array<TimelineColumn, 30> columns{};
    qint64 sumIn = 0;
    qint64 sumOut = 0;
    // The days of the labels above columns 0, 7, 14 and 21.
    std::array<QDate, 4> labelDays{};
};

// Each day at its index from today; indexes outside 0..29 only count in the maxima and sums; the later of two
// days with one index wins.
TimelineGeometry timelineGeometry(const QList<TimelineDay>& days, QDate today);
// "Today", then the chart dates of today + 7, 14 and 21.
QStringList timelineLabels(const AppLocalizations& l10n, const TimelineGeometry& geometry);

// ---- Months chart -------------------------------------------------------------------------------------------

struct MonthBar {
    int month = 12;
    // 0..1000 of the scale.
    qint64 received = 0;
    qint64 paid = 0;

    bool operator==(const MonthBar&) const = default;
};

struct MonthsGeometry {
    qint64 scale = 1;
    // In drawing order: reversed in a right-to-left layout.
    QList<MonthBar> bars;
    qint64 sumReceived = 0;
    qint64 sumPaid = 0;
    qint64 sumDiscountGiven = 0;
    qint64 sumDiscountReceived = 0;
};

// Whether the block has a months card: some month with a received or paid amount other than zero.
bool hasMonthsCard(const CurrencyAnalytics& block);
MonthsGeometry monthsGeometry(const QList<MonthFlow>& months, bool rightToLeft);
// The month number of "yyyy-mm" (12 when the text has none).
int monthNumberOf(const QString& month);
// monthShort1..monthShort11 for 1..11, monthShort12 for any other number.
QString monthShort(const AppLocalizations& l10n, int month);
// The "chart-discounts" line, or none when neither discount sum is above 0.
std::optional<QString> discountsLine(const AppLocalizations& l10n, const MonthsGeometry& geometry, Currency currency,
                                     bool hidden);

// ---- Types ring ---------------------------------------------------------------------------------------------

struct TypeSection {
    DebtType type = DebtType::oneTime;
    qint64 perMille = 0;

    bool operator==(const TypeSection&) const = default;
};

struct TypesGeometry {
    qint64 whole = 0;
    qint64 count = 0;
    // Only the shares with a total above 0.
    QList<TypeSection> sections;
    // Every share's rounded percentage, in list order.
    QList<qint64> percents;
};

TypesGeometry typesGeometry(const QList<TypeShare>& shares);
// (perMille(part, whole) + 5) / 10.
qint64 roundedPercent(qint64 part, qint64 whole);

// ---- Top people ---------------------------------------------------------------------------------------------

struct FriendBar {
    // Of 1001: s and the empty rest 1001 - s.
    qint64 filled = 20;
    bool operator==(const FriendBar&) const = default;
};

qint64 topFriendsScale(const QList<FriendBalance>& oweMe, const QList<FriendBalance>& iOwe);
// perMille(amount, scale), at least 20.
qint64 friendBarLength(qint64 amount, qint64 scale);

// ---- On time ------------------------------------------------------------------------------------------------

struct RingValue {
    // onTime * 100 / total, none when total is 0.
    std::optional<qint64> percent;
    // perMille(onTime, total).
    qint64 fill = 0;

    bool operator==(const RingValue&) const = default;
};

RingValue ringValue(const OnTime& counts);
// The percentage's text, or an en dash when there is none.
QString ringCentre(const AppLocalizations& l10n, const RingValue& ring);
QString ringCaption(const AppLocalizations& l10n, const OnTime& counts, const RingValue& ring);

// ---- Due rows -----------------------------------------------------------------------------------------------

struct DueRowTexts {
    QString headline;
    // The due label, " · ", the full due date.
    QString dueLine;
    bool overdue = false;
    // Headline, amount (left out when hidden), title and due line, joined by ". ".
    QString accessibleLabel;
};

DueRowTexts dueRowTexts(const AppLocalizations& l10n, const DueItem& item, bool hidden);

// ---- For QML ------------------------------------------------------------------------------------------------

// One card's whole content for its QML view (the fields of its kind).
HomeCard analyticsCardData(const AppLocalizations& l10n, const AnalyticsCardSpec& card, const CurrencyAnalytics& block,
                           const QList<DueItem>& upcoming, QDate today, bool hidden, bool rightToLeft);
// A due row's values for DueRow.qml; `last` for the last row of the overdue card.
HomeDue dueRowData(const AppLocalizations& l10n, const DueItem& item, bool hidden, bool last = false);
