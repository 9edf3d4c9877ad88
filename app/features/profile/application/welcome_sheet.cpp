#include "app/features/profile/application/welcome_sheet.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"

const QmlFile kWelcomeSheet("Profile", "WelcomeSheet.qml");

WelcomeSheetTexts welcomeSheetTexts(const AppLocalizations& l10n, const WelcomePeriod& period,
                                    const std::optional<AfterWelcome>& after) {
    WelcomeSheetTexts t;
    t.title = l10n.welcomeSheetTitle();
    t.lines << l10n.welcomeSheetFree(int(period.totalDays), DateL10n::fullDate(period.lastDay)) << l10n.welcomeSheetBorrowFree()
            << (after && after->lendingLimit ? l10n.welcomeSheetAfterLimited(int(*after->lendingLimit))
                                             : l10n.welcomeSheetAfterUnlimited())
            << l10n.welcomeSheetKeep();
    t.ok = l10n.welcomeSheetOk();
    return t;
}

QCoro::Task<void> showWelcomeSheet(QObject* context, WelcomePeriod period, std::optional<AfterWelcome> after) {
    if (!context) co_return;
    const WelcomeSheetTexts t = welcomeSheetTexts(*catalogFor(context), period, after);
    co_await showAppSheet<bool>(context, kWelcomeSheet,
                                {{QStringLiteral("title"), t.title}, {QStringLiteral("lines"), t.lines},
                                 {QStringLiteral("okLabel"), t.ok}});
}
