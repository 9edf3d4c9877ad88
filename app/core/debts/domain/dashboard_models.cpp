/*
 * Ties each dashboard record to its JSON keys through a table of rules, from which the record
 * macro defines the record's members. GlobalActivity is written by hand instead, because its
 * activity part has no key of its own on the wire. Dashboard gathers the other records into one
 * object, and cardCurrencies then chooses among its decoded summaries without changing them.
 */
#include "app/core/debts/domain/dashboard_models.h"

namespace {
using rec::def;
using rec::opt;
using rec::req;
using rec::word;

// The two fallbacks of the direction word differ: one case reads as settled, the other fails the
// decode.
const auto kCurrencySummary = std::tuple{
    req("currency", &CurrencySummary::currency),
    req("they_owe_me", &CurrencySummary::theyOweMe),
    req("i_owe_them", &CurrencySummary::iOweThem),
    req("net", &CurrencySummary::net),
    word("direction", &CurrencySummary::direction, BalanceSide::settled, Fail{}),
    req("pending_in", &CurrencySummary::pendingIn),
    req("pending_out", &CurrencySummary::pendingOut),
    def("active_debts", &CurrencySummary::activeDebts),
    def("debts", &CurrencySummary::debts),
};
const auto kMonthSummary = std::tuple{
    req("currency", &MonthSummary::currency),
    req("received", &MonthSummary::received),
    req("paid", &MonthSummary::paid),
    opt("discount_given", &MonthSummary::discountGiven),
    opt("discount_received", &MonthSummary::discountReceived),
};
// The type is read as plain text, so a type word unknown to the app still decodes. The direction
// has Fail for both fallbacks, so a bad one is refused instead of passing as the initial pay.
const auto kDueItem = std::tuple{
    req("debt_id", &DueItem::debtId),
    req("title", &DueItem::title),
    req("type", &DueItem::type),
    req("friend", &DueItem::friend_),
    req("amount", &DueItem::amount),
    req("due_date", &DueItem::dueDate),
    word("direction", &DueItem::direction, Fail{}, Fail{}),
    opt("days_left", &DueItem::daysLeft),
    opt("days_overdue", &DueItem::daysOverdue),
};
const auto kUpcomingCounts = std::tuple{
    def("week", &UpcomingCounts::week),
    def("month", &UpcomingCounts::month),
};
const auto kPendingCounts = std::tuple{
    def("debts", &PendingCounts::debts),
    def("entries", &PendingCounts::entries),
    def("change_requests", &PendingCounts::changeRequests),
    def("transfers", &PendingCounts::transfers),
    def("total", &PendingCounts::total),
};
const auto kDashboardCounts = std::tuple{
    def("friends", &DashboardCounts::friends),
    def("debts", &DashboardCounts::debts),
};
const auto kUsage = std::tuple{
    def("used", &Usage::used),
    opt("limit", &Usage::limit),
};
// Both fallbacks of the source word are standard, so a bad word there cannot cost the user the
// whole plan.
const auto kDashboardPlan = std::tuple{
    req("code", &DashboardPlan::code),
    req("name", &DashboardPlan::name),
    def("lending", &DashboardPlan::lending),
    opt("ends_at", &DashboardPlan::endsAt),
    def("read_only", &DashboardPlan::readOnly),
    word("source", &DashboardPlan::source, PlanSource::standard, PlanSource::standard),
    opt("welcome", &DashboardPlan::welcome),
    opt("after_welcome", &DashboardPlan::afterWelcome),
};
const auto kActivityDebt = std::tuple{
    req("id", &ActivityDebt::id),
    req("title", &ActivityDebt::title),
    req("type", &ActivityDebt::type),
    req("currency", &ActivityDebt::currency),
    def("is_deleted", &ActivityDebt::isDeleted),
    req("other_party", &ActivityDebt::otherParty),
};
// Serves toString and hashValue only. Decoding must not use it, since its required "activity" key
// does not exist on the wire.
const auto kGlobalActivityFields = std::tuple{
    req("activity", &GlobalActivity::activity),
    req("debt", &GlobalActivity::debt),
};
const auto kDashboard = std::tuple{
    def("currencies", &Dashboard::currencies),
    def("this_month", &Dashboard::thisMonth),
    def("upcoming", &Dashboard::upcoming),
    def("upcoming_counts", &Dashboard::upcomingCounts),
    def("overdue", &Dashboard::overdue),
    def("pending_actions", &Dashboard::pendingActions),
    def("recent_activity", &Dashboard::recentActivity),
    opt("plan", &Dashboard::plan),
    def("counts", &Dashboard::counts),
    def("shop_mode_suggested", &Dashboard::shopModeSuggested),
};
}  // namespace

// GlobalActivity is left out of this list because its members are defined by hand below; adding it
// would define them twice.
KV_RECORD_IMPL(CurrencySummary, kCurrencySummary)
KV_RECORD_IMPL(MonthSummary, kMonthSummary)
KV_RECORD_IMPL(DueItem, kDueItem)
KV_RECORD_IMPL(UpcomingCounts, kUpcomingCounts)
KV_RECORD_IMPL(PendingCounts, kPendingCounts)
KV_RECORD_IMPL(DashboardCounts, kDashboardCounts)
KV_RECORD_IMPL(Usage, kUsage)
KV_RECORD_IMPL(DashboardPlan, kDashboardPlan)
KV_RECORD_IMPL(ActivityDebt, kActivityDebt)
KV_RECORD_IMPL(Dashboard, kDashboard)

GlobalActivity GlobalActivity::fromJson(const JsonReader& reader) {
    // Both parts start from the same reader: the activity takes its keys from the outer object,
    // the debt from the nested one. The two "id" keys therefore do not clash: an outer "id" of 7
    // goes to the activity, while "id" inside "debt" goes to the debt.
    return GlobalActivity{Activity::fromJson(reader), ActivityDebt::fromJson(reader.object("debt"))};
}

nlohmann::ordered_json GlobalActivity::toJson() const {
    // Starting from the activity's own object keeps its keys at the top level, and the ordered
    // JSON type keeps "debt" after them.
    nlohmann::ordered_json out = activity.toJson();
    out["debt"] = debt.toJson();
    return out;
}

QString GlobalActivity::toString() const { return rec::text("GlobalActivity", *this, kGlobalActivityFields); }

size_t GlobalActivity::hashValue(size_t seed) const { return rec::hash(*this, kGlobalActivityFields, seed); }

// With debt counts 0, 3 and 1 the second and third summaries are kept, in that order; with 0 and 0
// the first is returned alone, so a user without debts still sees a card.
QList<CurrencySummary> Dashboard::cardCurrencies() const {
    QList<CurrencySummary> kept;
    // The debts count decides, not activeDebts or the net, so a currency whose balance is zero can
    // keep its card.
    for (const auto& c : currencies)
        if (c.debts > 0) kept.append(c);
    if (!kept.isEmpty()) return kept;
    // Guards first(), which needs a non-empty list.
    if (currencies.isEmpty()) return {};
    return {currencies.first()};
}
