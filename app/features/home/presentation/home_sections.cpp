/*
 * Turns dashboard figures into the finished texts and records that the home sections draw. The
 * functions keep no state of their own: results come from the catalog and plain data passed in, so
 * a change of language or of the hidden flag takes a new call. A currency card is put together
 * from sideLabel and pendingLine, both of which format money in the language that languageOf reads
 * from the catalog. The hidden flag masks only texts made here; numeric amounts go out unmasked.
 */
#include "app/features/home/presentation/home_sections.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/separators.h"
#include "app/core/l10n/settings_labels.h"
#include "app/core/money/amount_input.h"
#include "app/core/routing/routes.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/saturating.h"
#include "app/features/home/presentation/analytics_sections.h"
#include "app/features/home/presentation/welcome_texts.h"

#include <QVariantList>

// A daysOverdue of 0 falls through to daysLeft just like an absent one. With daysOverdue 0 and
// daysLeft 1 the label is the one for tomorrow; with neither set it is the one for today.
QString dueLabel(const AppLocalizations& l10n, const DueItem& item) {
    if (item.daysOverdue && *item.daysOverdue > 0) return l10n.homeTexts().overdueDays(int(*item.daysOverdue));
    const qint64 n = item.daysLeft.value_or(0);
    if (n == 0) return l10n.homeTexts().dueToday();
    if (n == 1) return l10n.homeTexts().dueTomorrow();
    return l10n.homeTexts().dueInDays(int(n));
}

AppLanguage languageOf(const AppLocalizations& l10n) { return appLanguageFromCode(l10n.localeName()); }

bool isStarted(const DashboardCounts& counts) { return counts.friends != 0 && counts.debts != 0; }

HomeStart gettingStartedData(const AppLocalizations& l10n, const DashboardCounts& counts) {
    struct Step {
        QString label;
        bool done;
        QString route;
        QString icon;
    };
    // The step count is written out again below, as 2 in the progress text and 2.0 in the fill. A
    // third step needs both changed, or the fill could reach 1.5.
    const Step steps[] = {
        {l10n.homeTexts().stepAddFriend(), counts.friends > 0, QStringLiteral("/friends/search"), "person"},
        {l10n.homeTexts().stepFirstDebt(), counts.debts > 0, Routes::newDebt(), "receipt"}};
    int done = 0;
    QList<HomeStep> rows;
    for (const Step& s : steps) {
        if (s.done) ++done;
        rows.append(HomeStep(
            {.label = s.label,
             .done = s.done,
             .route = s.route,
             .icon = s.icon,
             .accessibleLabel = s.done ? s.label + QStringLiteral(", ") + l10n.receiptsTexts().stepDone() : s.label}));
    }
    // With 3 friends and no debts one step is done, so the progress text gets 1 of 2 and the fill
    // is 0.5. Dividing by 2.0 keeps the half that integer division would drop.
    return HomeStart({.title = l10n.homeTexts().getStartedTitle(),
                      .progress = l10n.homeTexts().getStartedProgress(done, 2),
                      .fill = done / 2.0,
                      .steps = rows});
}

QString waitingText(const AppLocalizations& l10n, qint64 total) { return l10n.homeTexts().waitingCount(int(total)); }

HomePlan planData(const AppLocalizations& l10n, const DashboardPlan& plan) {
    // A welcome period takes precedence: this branch returns early, so the plan's name, lending,
    // end date and read-only line are not filled in. Readers of HomePlan have to check its welcome
    // flag first.
    if (plan.welcome) {
        const WelcomePeriod& w = *plan.welcome;
        return HomePlan({.welcome = true,
                         .daysText = welcomeDaysText(l10n, w),
                         .untilText = l10n.profileTexts().welcomeCardUntil(DateL10n::fullDate(w.lastDay)),
                         .afterText = welcomeAfterText(l10n, plan.afterWelcome),
                         .daysLeft = int(w.daysLeft),
                         .totalDays = int(w.totalDays),
                         .leftPerMille = w.leftPerMille()});
    }
    // Without a limit the used count is still shown; only the "of how many" part goes.
    const QString lending = plan.lending.limit
                                ? l10n.homeTexts().planLendingUsage(int(plan.lending.used), int(*plan.lending.limit))
                                : l10n.homeTexts().planLendingUnlimited(int(plan.lending.used));
    // The end is turned into a Baghdad calendar day before it is formatted. Baghdad is three hours
    // ahead of UTC, so an end at 22:30 UTC on the 5th reads as the 6th.
    const QString ends = plan.endsAt ? l10n.frameTexts().planExpires(DateL10n::fullDate(baghdadDate(*plan.endsAt)))
                                     : l10n.homeTexts().planNoExpiry();
    return HomePlan({.welcome = false,
                     .name = l10n.homeTexts().planNamed(plan.name),
                     .lending = lending,
                     .ends = ends,
                     .readOnly = plan.readOnly ? l10n.homeTexts().planReadOnly() : QString()});
}

// Whether a part appears depends on the real amount, not on the mask, so a hidden line still tells
// which directions have something pending. With 5000 in and 0 out there is one part and no
// separator.
QString pendingLine(const AppLocalizations& l10n, const CurrencySummary& summary, bool hidden) {
    const AppLanguage language = languageOf(l10n);
    auto amount = [&](const Money& m) { return hidden ? kAmountMask : m.display(language, true); };
    QStringList parts;
    if (summary.pendingIn.amount != 0) parts << l10n.homeTexts().pendingToYou(amount(summary.pendingIn));
    if (summary.pendingOut.amount != 0) parts << l10n.homeTexts().pendingFromYou(amount(summary.pendingOut));
    if (parts.isEmpty()) return {};
    return l10n.homeTexts().pendingConfirmation() + QStringLiteral(": ") + parts.join(partSeparator());
}

// The label is read aloud, so a hidden amount becomes words here instead of the mask characters
// that pendingLine uses.
QString sideLabel(const AppLocalizations& l10n, const QString& label, const Money& amount, bool hidden) {
    return label + QStringLiteral(", ") + (hidden ? l10n.homeTexts().amountHidden() : amount.display(languageOf(l10n)));
}

HomeCurrencyCard currencyCardData(const AppLocalizations& l10n, const CurrencySummary& summary, bool hidden) {
    QString sentence;
    QString tone;
    switch (summary.direction) {
    case BalanceSide::theyOweMe:
        sentence = l10n.homeTexts().summaryTheyOweMe();
        tone = QStringLiteral("owedToMe");
        break;
    case BalanceSide::iOweThem:
        sentence = l10n.homeTexts().summaryIOwe();
        tone = QStringLiteral("iOwe");
        break;
    case BalanceSide::settled:
        sentence = l10n.homeTexts().summarySettled();
        tone = QStringLiteral("onSurface");
        break;
    }
    // The side lambda captures this by reference, which holds because it is only called before the
    // function returns. Both routes use the summary's currency, while each side's currency field
    // comes from its own amount.
    const QString code = summary.currency.code();
    auto side = [&](const QString& label, const Money& amount, bool lender, const char* sideTone) {
        return HomeSide({.label = label,
                         .amount = double(amount.amount),
                         .currency = amount.currency.code(),
                         .tone = QString::fromLatin1(sideTone),
                         .route = Routes::debtsOwed(code, lender),
                         .accessibleLabel = sideLabel(l10n, label, amount, hidden)});
    };
    // The net goes out without its sign, since the sentence and tone already carry the direction:
    // -5000 becomes 5000. The saturating negation covers the smallest integer, whose plain
    // negation would overflow. With no active debts the count is an empty string.
    return HomeCurrencyCard(
        {.currency = code,
         .name = currencyLabel(l10n, summary.currency),
         .count = summary.activeDebts > 0 ? l10n.homeTexts().activeDebtsCount(int(summary.activeDebts)) : QString(),
         .sentence = sentence,
         .tone = tone,
         .net = double(summary.net.amount < 0 ? negateSaturating(summary.net.amount) : summary.net.amount),
         .owedToMe = side(l10n.homeTexts().owedToMe(), summary.theyOweMe, true, "owedToMe"),
         .iOwe = side(l10n.homeTexts().iOwe(), summary.iOweThem, false, "iOwe"),
         .pending = pendingLine(l10n, summary, hidden)});
}
