/*
 * Words the welcome sheet and opens it. The texts are built apart from the opening, as a plain
 * comparable struct, and the opener hands them to the QML sheet as properties.
 */
#include "app/features/profile/application/welcome_sheet.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"

const QmlFile kWelcomeSheet("Profile", "WelcomeSheet.qml");

WelcomeSheetTexts welcomeSheetTexts(const AppLocalizations& l10n, const WelcomePeriod& period,
                                    const std::optional<AfterWelcome>& after) {
    WelcomeSheetTexts t;
    t.title = l10n.profileTexts().welcomeSheetTitle();
    // The third line names a limit when both the follow-up and its limit are present: a limit of 5
    // gives the limited text with 5, and 0 still counts as a limit. If either is absent, the
    // unlimited text is used.
    t.lines << l10n.profileTexts().welcomeSheetFree(int(period.totalDays), DateL10n::fullDate(period.lastDay))
            << l10n.profileTexts().welcomeSheetBorrowFree()
            << (after && after->lendingLimit ? l10n.profileTexts().welcomeSheetAfterLimited(int(*after->lendingLimit))
                                             : l10n.profileTexts().welcomeSheetAfterUnlimited())
            << l10n.profileTexts().welcomeSheetKeep();
    t.ok = l10n.profileTexts().welcomeSheetOk();
    return t;
}

QCoro::Task<void> showWelcomeSheet(QObject* context, WelcomePeriod period, std::optional<AfterWelcome> after) {
    if (!context) co_return;
    // The texts are fixed before the sheet opens, so a change of language while it is showing does
    // not reach them.
    const WelcomeSheetTexts t = welcomeSheetTexts(*catalogFor(context), period, after);
    // The sheet's result is dropped, since closing it in any way means the same to the caller.
    co_await showAppSheet<bool>(
        context, kWelcomeSheet,
        {{QStringLiteral("title"), t.title}, {QStringLiteral("lines"), t.lines}, {QStringLiteral("okLabel"), t.ok}});
}
