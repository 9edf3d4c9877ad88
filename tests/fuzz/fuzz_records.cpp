// Server records: every record reader the answers meet, then what the screens compute from what was read
// (debt card amount and progress, actions and chips, balances, home cards and totals, analytics geometry).
// The input is an answer body; its "data" (or the whole value) is read as each record, or as a list of them.
#include "app/core/debts/domain/activity_models.h"
#include "app/core/debts/domain/analytics_models.h"
#include "app/core/debts/domain/change_logic.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "app/core/debts/domain/debt_logic.h"
#include "app/core/debts/domain/entry_preview.h"
#include "app/core/debts/domain/payment_qr_models.h"
#include "app/core/debts/qml/changes/change_widgets.h"
#include "app/core/debts/qml/widgets/balance_line.h"
#include "app/core/debts/qml/widgets/debt_list_card.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/network/api_response.h"
#include "app/core/network/http_client.h"
#include "app/core/records/account_type_change.h"
#include "app/core/records/app_config.h"
#include "app/core/records/attachment_models.h"
#include "app/core/records/auth_models.h"
#include "app/core/records/change_models.h"
#include "app/core/records/debt_models.h"
#include "app/core/records/friend_models.h"
#include "app/core/records/inviter_preview.h"
#include "app/core/records/plan_models.h"
#include "app/core/records/user.h"
#include "app/core/theme/app_theme.h"
#include "app/features/debt_detail/presentation/widgets/waiting_cards.h"
#include "app/features/home/presentation/analytics_sections.h"
#include "app/features/home/presentation/home_sections.h"
#include "app/features/receipts/domain/receipt_models.h"
#include "tests/fuzz/fuzz_support.h"

#include <QDate>

using json = nlohmann::ordered_json;
using fuzz::quietly;

namespace {

// Reads the value as one record, or each object of a list as one, and hands every record read on.
template <typename T, typename Use>
void each(const json& value, Use use) {
    // Reading, writing back and use share one quietly call per object, so a throw in fromJson
    // skips the other two steps for that object.
    const auto one = [&](const json& object) {
        quietly([&] {
            const T record = T::fromJson(JsonReader(object));
            // Decided at compile time: a record type without toJson is only read, so one template
            // serves both kinds.
            if constexpr (requires { record.toJson(); }) (void)record.toJson();
            use(record);
        });
    };
    // Scalars, null and list elements that are not objects are passed over. Lists are not searched
    // deeper, so [[{}]] reads nothing.
    if (value.is_object()) one(value);
    else if (value.is_array())
        for (const json& element : value)
            if (element.is_object()) one(element);
}

// For records that have no screen function here; they are still read and, where toJson exists,
// written back.
template <typename T>
void each(const json& value) {
    each<T>(value, [](const T&) {});
}

// Looked up on the first call and kept for the whole process, so later inputs don't repeat the
// lookup and the returned reference stays valid.
const AppLocalizations& english() {
    static const auto l10n = lookupAppLocalizations(u"en");
    return *l10n;
}
const AppLocalizations& kurdish() {
    static const auto l10n = lookupAppLocalizations(u"ckb");
    return *l10n;
}

// Results are dropped on purpose: the calls are here to show crashes and sanitizer reports, not
// wrong values. Debts arrive here both as records of their own and from inside PendingActions.
void debtScreens(const Debt& debt) {
    for (const AppLocalizations* l10n : {&english(), &kurdish()}) {
        (void)debtCardProgress(*l10n, debt);
        (void)debtRowValues(*l10n, debt);
    }
    (void)debtCardAmount(debt);
    (void)debtCardMuted(debt);
    (void)debt.progress();
    (void)receiveQrChips(debt);
    (void)dueState(debt);
    (void)allowedDebtActions(debt.permissions);
    (void)quickDebtActions(debt.permissions, debt.promise);
    (void)debtMenuItems(debt);
    // Two directions times two kinds gives four previews per debt, each in its own quietly call.
    // The next due amount serves as the entry amount, so a debt without one is skipped.
    for (bool received : {false, true}) {
        for (EntryKind kind : {EntryKind::payment, EntryKind::charge}) {
            if (debt.nextDueAmount)
                quietly([&] { (void)balanceAfterEntry(debt, *debt.nextDueAmount, received, kind); });
        }
    }
}

void entryScreens(const Entry& entry) {
    (void)entry.discount();
    (void)entry.isForgiveOnly();
    (void)entryMenuItems(entry);
}

void changeScreens(const ChangeRequest& change) {
    (void)change.proposed();
    (void)changeWhat(kurdish(), change);
    (void)changeBanner(english(), change, change.requestedBy.name, true, change.permissions.canCancel);
    // The field name is passed along with each side because the values alone don't say how to read
    // them. The old and the new value get separate quietly calls.
    for (const ChangeField& field : change.changes) {
        quietly([&] { (void)parseChangeValue(field.field, field.from); });
        quietly([&] { (void)parseChangeValue(field.field, field.to); });
    }
}

void balances(const QString& name, const QList<CurrencyBalance>& list) {
    (void)balanceLines(english(), name, list);
    (void)friendBalanceCards(kurdish(), name, list);
}

void dashboardScreens(const Dashboard& dashboard) {
    const AppLocalizations& l10n = english();
    for (const CurrencySummary& summary : dashboard.cardCurrencies()) {
        for (bool hidden : {false, true}) {
            (void)currencyCardData(l10n, summary, hidden);
            (void)pendingLine(l10n, summary, hidden);
        }
    }
    // Pointers let the loop cover both lists without copying them; they stay valid because the
    // dashboard outlives the loop.
    for (const QList<DueItem>* dues : {&dashboard.upcoming, &dashboard.overdue}) {
        for (const DueItem& item : *dues) {
            (void)dueLabel(l10n, item);
            (void)dueRowData(l10n, item, false);
        }
        for (Currency currency : {Currency::iqd, Currency::usd}) (void)timelineDues(*dues, currency);
    }
    if (dashboard.plan) (void)planData(l10n, *dashboard.plan);
    (void)isStarted(dashboard.counts);
    (void)gettingStartedData(l10n, dashboard.counts);
}

void analyticsScreens(const DashboardAnalytics& analytics, const QList<DueItem>& upcoming) {
    const AppLocalizations& l10n = english();
    // A fixed day keeps a saved input reproducible: the geometry does not change with the date of
    // the run.
    const QDate today(2026, 5, 15);
    for (const CurrencyAnalytics& block : analytics.currencies) {
        for (const AnalyticsCardSpec& card : analyticsCards(l10n, block)) {
            for (bool rightToLeft : {false, true})
                (void)analyticsCardData(l10n, card, block, upcoming, today, false, rightToLeft);
        }
        (void)timelineLabels(l10n, timelineGeometry(block.timeline, today));
        (void)hasMonthsCard(block);
        for (bool rightToLeft : {false, true}) {
            const MonthsGeometry months = monthsGeometry(block.months, rightToLeft);
            (void)discountsLine(l10n, months, block.currency, false);
        }
        (void)typesGeometry(block.byType);
        // One scale is taken over both lists before any bar is measured, so the bars of both
        // directions are computed against the same value.
        const qint64 scale = topFriendsScale(block.topOweMe, block.topIOwe);
        for (const FriendBalance& f : block.topOweMe + block.topIOwe) (void)friendBarLength(f.amount.amount, scale);
        for (const OnTime& counts : {block.onTimeToMe, block.onTimeByMe}) {
            const RingValue ring = ringValue(counts);
            (void)ringCentre(l10n, ring);
            (void)ringCaption(l10n, counts, ring);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const HttpHeaders headers{{"Content-Type", "application/json"}};
    const ResponseBody body = HttpClient::decodeBody(headers, fuzz::bytes(data, size), ResponseType::json);
    const json* parsed = std::get_if<json>(&body);
    if (!parsed) return 0;
    // Both branches name existing values, so this refers into body without a copy. The contains
    // check must come first, since operator[] on a const json needs the key to exist.
    // {"data":[{},{}]} yields the list, while {"id":1} yields the whole object.
    const json& value = parsed->is_object() && parsed->contains("data") ? (*parsed)["data"] : *parsed;
    if (parsed->is_object()) {
        // Taken from the top level of the answer, beside "data", because value no longer holds it
        // once "data" was chosen.
        if (auto meta = parsed->find("meta"); meta != parsed->end() && meta->is_object()) {
            quietly([&] { (void)PlanLimitInfo::fromMeta(*meta); });
            if (auto page = meta->find("pagination"); page != meta->end() && page->is_object())
                quietly([&] { (void)Pagination::fromJson(JsonReader(*page)); });
        }
    }

    // From here the same value is offered to one record type after another, whatever it was meant
    // to be, so each reader also meets objects shaped for the others.
    each<Debt>(value, debtScreens);
    each<Entry>(value, entryScreens);
    each<Installment>(value);
    each<ChangeRequest>(value, changeScreens);
    each<DebtTransfer>(value);
    each<PendingActions>(value, [](const PendingActions& p) {
        (void)p.actionableCount();
        // Built once, at the first PendingActions that is read, and shared by later inputs.
        static const ThemeData theme = AppTheme::light();
        for (const WaitingItem& item : waitingCards(p)) (void)waitingCardView(kurdish(), theme, item);
        for (const Debt& d : p.debts) debtScreens(d);
    });
    // Must be filled before the analytics pass below, which draws these dues in its cards. In a
    // list [dashboard, analytics] the first element supplies the dues for the second. With several
    // dashboards the last one to get through dashboardScreens wins; with none the list stays
    // empty.
    QList<DueItem> upcoming;
    each<Dashboard>(value, [&](const Dashboard& d) {
        dashboardScreens(d);
        upcoming = d.upcoming;
    });
    each<DashboardAnalytics>(value, [&](const DashboardAnalytics& a) { analyticsScreens(a, upcoming); });
    each<Activity>(value);
    each<GlobalActivity>(value);
    each<Attachment>(value);
    each<UploadedImage>(value);
    each<Receipt>(value);
    each<PaymentQrCode>(value);
    each<PaidByQr>(value);
    each<FriendSummary>(value, [](const FriendSummary& s) {
        (void)s.totalDebts();
        balances(s.user.name, s.balances);
    });
    each<Friend>(value, [](const Friend& f) { balances(f.person.name, f.balances); });
    each<PublicUser>(value);
    each<User>(value);
    each<AuthResponse>(value);
    each<OtpTiming>(value);
    each<UsernameAvailability>(value);
    each<AccountTypeChange>(value);
    each<AccountTypeRequest>(value);
    each<InviterPreview>(value);
    each<WelcomePeriod>(value);
    each<AfterWelcome>(value);
    // Reaches planData with a plan standing alone, so it does not depend on a whole Dashboard
    // being readable around it.
    each<DashboardPlan>(value, [](const DashboardPlan& plan) { (void)planData(english(), plan); });
    each<AppConfig>(value);
    return 0;
}
