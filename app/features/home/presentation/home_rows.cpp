/*
 * Implements the constructors of the home's value types and the one lookup that turns a card's
 * kind into its word. A value built from fields moves them into a new read-only block, while a
 * value built without any points at one block per type that is made on first use. Since both
 * routes fill the pointer, the getters in the header dereference it without a null check. The
 * card's name is worked out from its kind at each call, so it cannot disagree with it.
 */
#include "app/features/home/presentation/home_rows.h"

#include "app/features/home/presentation/analytics_sections.h"

namespace {

// Every default value of a type shares one set of fields.
template <typename F>
const std::shared_ptr<const F>& shared() {
    // A static local is built once even when threads race to it. Handing the same block to every
    // default value costs no allocation per value, and it makes two default values equal at the
    // pointer check. The block must stay const, because a write would show in all of them.
    static const auto empty = std::make_shared<const F>();
    return empty;
}

}  // namespace

HomeStep::HomeStep() : d_(shared<HomeStepFields>()) {}
// The argument is taken by value and moved on, so a caller passing a temporary pays for no copy of
// its strings or lists.
HomeStep::HomeStep(HomeStepFields fields) : d_(std::make_shared<const HomeStepFields>(std::move(fields))) {}

HomeStart::HomeStart() : d_(shared<HomeStartFields>()) {}
HomeStart::HomeStart(HomeStartFields fields) : d_(std::make_shared<const HomeStartFields>(std::move(fields))) {}

HomePlan::HomePlan() : d_(shared<HomePlanFields>()) {}
HomePlan::HomePlan(HomePlanFields fields) : d_(std::make_shared<const HomePlanFields>(std::move(fields))) {}

HomeDue::HomeDue() : d_(shared<HomeDueFields>()) {}
HomeDue::HomeDue(HomeDueFields fields) : d_(std::make_shared<const HomeDueFields>(std::move(fields))) {}

HomeLegend::HomeLegend() : d_(shared<HomeLegendFields>()) {}
HomeLegend::HomeLegend(HomeLegendFields fields) : d_(std::make_shared<const HomeLegendFields>(std::move(fields))) {}

HomeFriend::HomeFriend() : d_(shared<HomeFriendFields>()) {}
HomeFriend::HomeFriend(HomeFriendFields fields) : d_(std::make_shared<const HomeFriendFields>(std::move(fields))) {}

HomeRing::HomeRing() : d_(shared<HomeRingFields>()) {}
HomeRing::HomeRing(HomeRingFields fields) : d_(std::make_shared<const HomeRingFields>(std::move(fields))) {}

HomeTypeRow::HomeTypeRow() : d_(shared<HomeTypeRowFields>()) {}
HomeTypeRow::HomeTypeRow(HomeTypeRowFields fields) : d_(std::make_shared<const HomeTypeRowFields>(std::move(fields))) {}

HomeSide::HomeSide() : d_(shared<HomeSideFields>()) {}
HomeSide::HomeSide(HomeSideFields fields) : d_(std::make_shared<const HomeSideFields>(std::move(fields))) {}

HomeCurrencyCard::HomeCurrencyCard() : d_(shared<HomeCurrencyCardFields>()) {}
HomeCurrencyCard::HomeCurrencyCard(HomeCurrencyCardFields fields)
    : d_(std::make_shared<const HomeCurrencyCardFields>(std::move(fields))) {}

HomeLine::HomeLine() : d_(shared<HomeLineFields>()) {}
HomeLine::HomeLine(HomeLineFields fields) : d_(std::make_shared<const HomeLineFields>(std::move(fields))) {}

HomeCard::HomeCard() : d_(shared<HomeCardFields>()) {}
HomeCard::HomeCard(HomeCardFields fields) : d_(std::make_shared<const HomeCardFields>(std::move(fields))) {}

QString HomeCard::name() const {
    switch (d_->kind) {
    case HomeCardKind::None: return {};
    case HomeCardKind::Activity: return QStringLiteral("activity");
    case HomeCardKind::Plan: return QStringLiteral("plan");
    // Kinds from Timeline to OnTime map by their distance from Timeline: People is 4, Timeline is
    // 1, so it becomes AnalyticsCardKind 3. A kind added after OnTime needs its own case above, or
    // the subtraction runs past the analytics kinds.
    default: return nameOf(AnalyticsCardKind(int(d_->kind) - int(HomeCardKind::Timeline)));
    }
}
