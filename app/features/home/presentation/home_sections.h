#pragma once
// The texts and values of the home's sections (getting started, waiting strip, overdue, plan and welcome plan,
// balance cards), shared by the compact and the desktop layouts.
#include "app/core/debts/domain/dashboard_models.h"
#include "app/core/l10n/app_language.h"
#include "app/features/home/presentation/home_rows.h"

#include <QString>

class AppLocalizations;

// "Overdue {days} days" when daysOverdue is above 0, else "Due today", "Due tomorrow" or "Due in {days} days" from
// daysLeft (absent counts as 0).
QString dueLabel(const AppLocalizations& l10n, const DueItem& item);

// The language a catalog speaks (money and spoken texts take it).
AppLanguage languageOf(const AppLocalizations& l10n);

// Both friends and debts non-zero.
bool isStarted(const DashboardCounts& counts);

// GettingStartedCard: title, progress text, fill and the two steps (label, done, route, accessible label).
HomeStart gettingStartedData(const AppLocalizations& l10n, const DashboardCounts& counts);
// WaitingStrip: its text.
QString waitingText(const AppLocalizations& l10n, qint64 total);
// PlanSummaryCard: the plain card's lines, or the welcome card's when the plan has a welcome period.
HomePlan planData(const AppLocalizations& l10n, const DashboardPlan& plan);

// "Waiting to be accepted: {amount} to you · {amount} from you", the parts with a non-zero amount only; empty when
// both are zero.
QString pendingLine(const AppLocalizations& l10n, const CurrencySummary& summary, bool hidden);
// One side of a card read as one button: "label, amount" or "label, Amount hidden".
QString sideLabel(const AppLocalizations& l10n, const QString& label, const Money& amount, bool hidden);
// CurrencyCard: name, count, sentence and its colour role, net, the two sides with their routes, pending line.
HomeCurrencyCard currencyCardData(const AppLocalizations& l10n, const CurrencySummary& summary, bool hidden);
