#pragma once
// What the home-screen widgets show of the dashboard: the balance cards' currencies in the dashboard's order and
// its due items. The debts feature fills it from its dashboard; the widgets never see that record.
#include "app/core/money/money.h"
#include "framework/providers/providers.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct WidgetBalance {
    Currency currency = Currency::iqd;
    Money theyOweMe;
    Money iOweThem;
    bool operator==(const WidgetBalance&) const = default;
};

struct WidgetDue {
    QString debtId;
    QString title;
    QString otherName;
    Money amount;
    QDate dueDate;
    bool pay = false;      // the user is the one who pays
    bool overdue = false;  // the item has a days-overdue value
    bool operator==(const WidgetDue&) const = default;
};

struct WidgetDashboard {
    // The card currencies: those with debts, else the first summary alone.
    QList<WidgetBalance> cards;
    QList<WidgetDue> overdue;
    QList<WidgetDue> upcoming;
    bool operator==(const WidgetDashboard&) const = default;
};

// The signed-in account's dashboard as the widgets read it, none while it has no value; the app's root scope
// binds it to the debts feature's dashboard (the default gives none).
extern const fw::Provider<std::optional<WidgetDashboard>> widgetDashboardProvider;

// The app lock as the widgets follow it; the root scope binds it to the app lock (the default: read, off).
struct WidgetLockState {
    bool ready = true;  // the lock's record has been read
    bool enabled = false;
    bool operator==(const WidgetLockState&) const = default;
};
extern const fw::Provider<WidgetLockState> widgetLockProvider;
