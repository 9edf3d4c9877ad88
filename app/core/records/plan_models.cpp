/*
 * Ties the plan records to their JSON keys, nesting LendingUsage in PlanUsage and both in
 * PlanInfo, beside the optional welcome period and the plan after it. The one calculation is the
 * share of the welcome period still left.
 */
#include "app/core/records/plan_models.h"

namespace {
const auto kWelcomePeriod = std::tuple{
    rec::req("starts_at", &WelcomePeriod::startsAt),   rec::req("ends_at", &WelcomePeriod::endsAt),
    rec::req("last_day", &WelcomePeriod::lastDay),     rec::req("days_left", &WelcomePeriod::daysLeft),
    rec::req("total_days", &WelcomePeriod::totalDays), rec::def("intro_seen", &WelcomePeriod::introSeen),
};
const auto kAfterWelcome = std::tuple{
    rec::req("code", &AfterWelcome::code),
    rec::req("name", &AfterWelcome::name),
    rec::opt("lending_limit", &AfterWelcome::lendingLimit),
};
const auto kPlan = std::tuple{
    rec::req("code", &Plan::code),
    rec::req("name", &Plan::name),
    rec::opt("lending_limit", &Plan::lendingLimit),
};
const auto kLendingUsage = std::tuple{
    rec::def("used", &LendingUsage::used),
    rec::opt("limit", &LendingUsage::limit),
};
const auto kPlanUsage = std::tuple{
    rec::def("lending", &PlanUsage::lending),
};
const auto kPlanInfo = std::tuple{
    rec::req("plan", &PlanInfo::plan),
    rec::req("usage", &PlanInfo::usage),
    rec::opt("ends_at", &PlanInfo::endsAt),
    rec::word("source", &PlanInfo::source, PlanSource::standard, PlanSource::standard),
    rec::opt("welcome", &PlanInfo::welcome),
    rec::opt("after_welcome", &PlanInfo::afterWelcome),
};
}  // namespace

// 10 days of 30 give 10000 / 30 = 333; 1 day of 2000 gives 0 although a day is left.
int WelcomePeriod::leftPerMille() const {
    // Comes first: it prevents a division by zero, and with 5 days left of 0 the last check would
    // return 1000.
    if (totalDays <= 0) return 0;
    if (daysLeft <= 0) return 0;
    if (daysLeft >= totalDays) return 1000;
    // Wide enough that no count a server sends overflows the product.
    return int(static_cast<__int128>(daysLeft) * 1000 / totalDays);
}

KV_RECORD_IMPL(WelcomePeriod, kWelcomePeriod)
KV_RECORD_IMPL(AfterWelcome, kAfterWelcome)
KV_RECORD_IMPL(Plan, kPlan)
KV_RECORD_IMPL(LendingUsage, kLendingUsage)
KV_RECORD_IMPL(PlanUsage, kPlanUsage)
KV_RECORD_IMPL(PlanInfo, kPlanInfo)
