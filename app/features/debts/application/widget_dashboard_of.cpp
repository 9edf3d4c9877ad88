/*
 * Flattens a Dashboard into the plain rows of a WidgetDashboard: one card per currency summary,
 * then the overdue and upcoming dues, where the direction shrinks to a pay flag and the optional
 * days overdue to whether one is set.
 */
#include "app/features/debts/application/widget_dashboard_of.h"

namespace {

QList<WidgetDue> duesOf(const QList<DueItem>& items) {
    QList<WidgetDue> out;
    out.reserve(items.size());
    for (const DueItem& i : items)
        out.append({i.debtId, i.title, i.friend_.name, i.amount, i.dueDate, i.direction == DueDirection::pay,
                    i.daysOverdue.has_value()});
    return out;
}

}  // namespace

WidgetDashboard widgetDashboardOf(const Dashboard& dashboard) {
    WidgetDashboard out;
    for (const CurrencySummary& s : dashboard.cardCurrencies()) out.cards.append({s.currency, s.theyOweMe, s.iOweThem});
    out.overdue = duesOf(dashboard.overdue);
    out.upcoming = duesOf(dashboard.upcoming);
    return out;
}
