#pragma once
// The welcome sheet's texts and its opener.
#include "app/core/records/plan_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>

class AppLocalizations;

struct WelcomeSheetTexts {
    QString title;
    // Free until the last day; borrowing free; what follows; what stays.
    QStringList lines;
    QString ok;

    bool operator==(const WelcomeSheetTexts&) const = default;
};

WelcomeSheetTexts welcomeSheetTexts(const AppLocalizations& l10n, const WelcomePeriod& period,
                                    const std::optional<AfterWelcome>& after);

// Completes when the sheet closed, however it was closed.
QCoro::Task<void> showWelcomeSheet(QObject* context, WelcomePeriod period, std::optional<AfterWelcome> after);
