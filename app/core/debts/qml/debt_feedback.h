#pragma once
// How a refused debt command is explained to the user: a toast by the refusal's kind, or one of the two
// lending-limit sheets; and the worded reason of a failed change request. Keeps no state.
#include "app/core/debts/domain/debt_logic.h"
#include "app/core/debts/qml/changes/change_failures.h"
#include "app/core/l10n/plan_display_name.h"
#include "app/core/network/api_exception.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

class AppLocalizations;

// Shows the feedback of the error's kind through the context (nothing for a context that is gone) and ends when
// it is shown; for the two sheets, when the sheet has closed. Never rethrows.
QCoro::Task<void> presentDebtError(QObject* context, ApiException error);

// The rate-limit wait in whole seconds: the error's retry-after, else 60.
int rateLimitSeconds(const ApiException& error);

// The user's own limit ("used of limit on the plan"), or the other party's; each ends when the sheet closes.
QCoro::Task<void> showLendingLimitSheet(QObject* context, PlanLimitInfo info);
QCoro::Task<void> showOtherLendingLimitSheet(QObject* context);
// The message of the user's own sheet: both numbers known, else the unknown wording.
QString lendingLimitMessage(const AppLocalizations& l10n, const PlanLimitInfo& info);

QUrl lendingLimitSheetUrl();
QUrl otherLendingLimitSheetUrl();
