/*
 * Ties each analytics record to its JSON keys through a table of rules, which the record macro
 * uses to define the record's members. The larger records hold lists of the smaller ones. Two
 * helpers work on plain values: one picks the block of a currency, the other turns two numbers
 * into a bounded rate.
 */
#include "app/core/debts/domain/analytics_models.h"

#include <algorithm>

namespace {
using rec::def;
using rec::opt;
using rec::req;
using rec::word;

const auto kMonthFlow = std::tuple{
    req("month", &MonthFlow::month),
    req("received", &MonthFlow::received),
    req("paid", &MonthFlow::paid),
    opt("discount_given", &MonthFlow::discountGiven),
    opt("discount_received", &MonthFlow::discountReceived),
};
// Both fallbacks of the type word are Fail, so a bad word is refused instead of passing as the
// member's initial oneTime.
const auto kTypeShare = std::tuple{
    word("type", &TypeShare::type, Fail{}, Fail{}),
    def("debts", &TypeShare::debts),
    req("owed_to_me", &TypeShare::owedToMe),
    req("i_owe", &TypeShare::iOwe),
};
const auto kFriendBalance = std::tuple{
    req("friend", &FriendBalance::friend_),
    req("amount", &FriendBalance::amount),
    def("debts", &FriendBalance::debts),
};
const auto kTimelineDay = std::tuple{
    req("date", &TimelineDay::date),
    req("receive", &TimelineDay::receive),
    req("pay", &TimelineDay::pay),
    def("count", &TimelineDay::count),
};
const auto kOnTime = std::tuple{
    def("on_time", &OnTime::onTime),
    def("total", &OnTime::total),
};
const auto kCurrencyAnalytics = std::tuple{
    req("currency", &CurrencyAnalytics::currency),        def("months", &CurrencyAnalytics::months),
    def("by_type", &CurrencyAnalytics::byType),           def("top_owe_me", &CurrencyAnalytics::topOweMe),
    def("top_i_owe", &CurrencyAnalytics::topIOwe),        def("timeline", &CurrencyAnalytics::timeline),
    def("on_time_to_me", &CurrencyAnalytics::onTimeToMe), def("on_time_by_me", &CurrencyAnalytics::onTimeByMe),
};
const auto kDashboardAnalytics = std::tuple{
    def("currencies", &DashboardAnalytics::currencies),
};
}  // namespace

KV_RECORD_IMPL(MonthFlow, kMonthFlow)
KV_RECORD_IMPL(TypeShare, kTypeShare)
KV_RECORD_IMPL(FriendBalance, kFriendBalance)
KV_RECORD_IMPL(TimelineDay, kTimelineDay)
KV_RECORD_IMPL(OnTime, kOnTime)
KV_RECORD_IMPL(CurrencyAnalytics, kCurrencyAnalytics)
KV_RECORD_IMPL(DashboardAnalytics, kDashboardAnalytics)

std::optional<CurrencyAnalytics> DashboardAnalytics::of(Currency currency) const {
    // The match is returned as a copy, so it stays valid after this object is gone.
    for (const auto& c : currencies)
        if (c.currency == currency) return c;
    return std::nullopt;
}

qint64 perMille(qint64 part, qint64 whole) {
    // Must come before the division, which is undefined for a whole of 0.
    if (whole <= 0) return 0;
    // 128-bit product: a part near the top of the range must not wrap.
    const __int128 value = __int128(part) * 1000 / whole;
    // Clamped while still 128 bits wide, so the narrowing cannot lose anything: 1 of 3 gives 333,
    // 7 of 5 gives 1400 and returns 1000, -1 of 5 gives -200 and returns 0.
    return qint64(std::clamp<__int128>(value, 0, 1000));
}
