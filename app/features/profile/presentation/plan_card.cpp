/*
 * Turns the user's plan into the name, usage line, bar fill and expiry or welcome lines of a card.
 * The free functions depend only on their arguments, and the model's getters call them on whatever
 * plan() returns at that moment. A plan given to setPlan takes precedence over the provider's
 * value. The model caches no texts, so one changed signal is enough for bindings to read
 * everything again. With no plan held, texts are empty and numbers are zero.
 */
#include "app/features/profile/presentation/plan_card.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/profile/application/profile_providers.h"

#include <algorithm>
#include <cmath>

PlanCardTexts planCardTexts(const AppLocalizations& l10n, const PlanInfo& plan) {
    PlanCardTexts t;
    t.name = plan.plan.name;
    t.hasBar = plan.usage.lending.limit && *plan.usage.lending.limit > 0;
    // The welcome period alone decides, whatever the source says.
    t.welcome = plan.welcome.has_value();
    if (!plan.welcome) {
        t.hint = l10n.profileTexts().planLendingHint();
        // The day in the fixed Baghdad calendar, as everywhere in the app.
        t.expiry = plan.endsAt ? l10n.frameTexts().planExpires(DateL10n::fullDate(baghdadDate(*plan.endsAt)))
                               : l10n.homeTexts().planNoExpiry();
        // The welcome fields keep their defaults here, just as hint and expiry stay empty on the
        // welcome path below.
        return t;
    }
    const WelcomePeriod& w = *plan.welcome;
    t.perMille = w.leftPerMille();
    // Counts of 1 or less give the last-day text, and 2 is the first to show a number.
    t.daysText = w.daysLeft > 1 ? l10n.profileTexts().welcomeCardDaysLeft(int(w.daysLeft))
                                : l10n.profileTexts().welcomeCardLastDay();
    t.untilText = l10n.profileTexts().welcomeCardUntil(DateL10n::fullDate(w.lastDay));
    const auto& after = plan.afterWelcome;
    t.afterText = after && after->lendingLimit ? l10n.profileTexts().welcomeCardAfterLimited(int(*after->lendingLimit))
                                               : l10n.profileTexts().welcomeCardAfterUnlimited();
    return t;
}

QString planUsageLine(const AppLocalizations& l10n, const LendingUsage& usage, double shownUsed) {
    // std::round takes halves away from zero.
    const int count = int(std::round(shownUsed));
    // A limit of 0 still gets the limited wording, although planCardTexts gives it no bar.
    if (usage.limit) return l10n.homeTexts().planLendingUsage(count, int(*usage.limit));
    return l10n.homeTexts().planLendingUnlimited(count);
}

double planBarFill(const LendingUsage& usage, double shownUsed) {
    // This also keeps the division below away from zero.
    if (!usage.limit || *usage.limit <= 0) return 0;
    // With a limit of 4, a count of 3 fills 0.75, and a count of 5 stays at 1.
    return std::clamp(shownUsed / double(*usage.limit), 0.0, 1.0);
}

PlanCardModel::PlanCardModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &PlanCardModel::changed);
}

void PlanCardModel::onContainerReady() {
    // A fixed plan does not follow the provider, so there is nothing to watch.
    if (fixed_) return;
    watch(myPlanProvider, [this] { emit changed(); });
    emit changed();
}

void PlanCardModel::setPlan(PlanInfo plan) {
    fixed_ = std::move(plan);
    emit changed();
}

std::optional<PlanInfo> PlanCardModel::plan() const {
    if (fixed_) return fixed_;
    if (!container()) return std::nullopt;
    return read(myPlanProvider).valueOrNull();
}

PlanCardModel::Appearance PlanCardModel::appearance() const {
    if (fixed_) return Shown;
    if (!container()) return Loading;
    const auto state = read(myPlanProvider);
    // A held value wins over a running reload or a later error. With none held, an error counts as
    // Failed only once loading has stopped, so a retry goes back to Loading.
    if (state.hasValue()) return Shown;
    return state.hasError() && !state.isLoading() ? Failed : Loading;
}

PlanCardTexts PlanCardModel::texts() const {
    const auto p = plan();
    return p ? planCardTexts(l10n(), *p) : PlanCardTexts{};
}

int PlanCardModel::used() const {
    const auto p = plan();
    return p ? int(p->usage.lending.used) : 0;
}

int PlanCardModel::daysLeft() const {
    const auto p = plan();
    return p && p->welcome ? int(p->welcome->daysLeft) : 0;
}

int PlanCardModel::totalDays() const {
    const auto p = plan();
    return p && p->welcome ? int(p->welcome->totalDays) : 0;
}

QString PlanCardModel::usageLine(double shownUsed) const {
    const auto p = plan();
    return p ? planUsageLine(l10n(), p->usage.lending, shownUsed) : QString();
}

double PlanCardModel::barFill(double shownUsed) const {
    const auto p = plan();
    return p ? planBarFill(p->usage.lending, shownUsed) : 0;
}

void PlanCardModel::retry() {
    if (container() && !fixed_) container()->invalidate(myPlanProvider);
}
