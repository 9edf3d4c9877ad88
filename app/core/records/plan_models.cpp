#include "app/core/records/plan_models.h"

namespace {
const auto kWelcomePeriod = std::tuple{
    rec::req("starts_at", &WelcomePeriod::startsAt),
    rec::req("ends_at", &WelcomePeriod::endsAt),
    rec::req("last_day", &WelcomePeriod::lastDay),
    rec::req("days_left", &WelcomePeriod::daysLeft),
    rec::req("total_days", &WelcomePeriod::totalDays),
    rec::def("intro_seen", &WelcomePeriod::introSeen),
};
const auto kAfterWelcome = std::tuple{
    rec::req("code", &AfterWelcome::code),
    rec::req("name", &AfterWelcome::name),
    rec::opt("lending_limit", &AfterWelcome::lendingLimit),
};
}  // namespace

KV_RECORD_IMPL(WelcomePeriod, kWelcomePeriod)
KV_RECORD_IMPL(AfterWelcome, kAfterWelcome)
