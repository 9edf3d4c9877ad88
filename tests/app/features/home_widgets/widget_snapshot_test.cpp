// The home-screen widgets' snapshot: what it shows of the dashboard, what a lock or hidden amounts mask, and the
// dashboard's card currencies and due items as the widgets read them.
#include "app/features/home_widgets/domain/widget_snapshot.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/utils/bidi.h"
#include "app/features/debts/application/widget_dashboard_of.h"

#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace {

// A fixed time, so `updated_at` can be compared exactly.
const fw::Instant kNow = fw::Instant::fromMillis(1'767'225'600'000);

// Only the id and the two flags differ between dues. `overdue` is given and not worked out from
// the date, which is the same for all, so a test can build any mix of late and upcoming ones.
WidgetDue due(const char* id, bool pay, bool overdue) {
    return {QString::fromLatin1(id),
            QStringLiteral("Rent"),
            QStringLiteral("Aram Karim"),
            Money(250000, Currency::iqd),
            QDate(2026, 1, 5),
            pay,
            overdue};
}

// Dinars first, then dollars; the snapshot's rows are expected in this same order.
WidgetDashboard twoCurrencies() {
    WidgetDashboard d;
    d.cards = {{Currency::iqd, Money(75000, Currency::iqd), Money(1000, Currency::iqd)},
               {Currency::usd, Money(1250, Currency::usd), Money(0, Currency::usd)}};
    return d;
}

// ordered_json keeps keys as they were inserted, so comparing this list checks both which keys
// there are and their order.
std::vector<std::string> keysOf(const ordered_json& o) {
    std::vector<std::string> out;
    for (const auto& [key, value] : o.items()) out.push_back(key);
    return out;
}

}  // namespace

TEST(WidgetSnapshot, ReadyAndSignedOutShapes) {
    const auto en = localizationsFor(AppLanguage::en);
    WidgetDashboard d = twoCurrencies();
    d.upcoming = {due("dbt2", false, false)};
    // The first flag hides the amounts and the second, after the language, is the lock. Both are
    // off here, so everything is shown.
    const ordered_json s = WidgetSnapshot::build(d, false, *en, AppLanguage::en, false, kNow);
    EXPECT_EQ(keysOf(s), (std::vector<std::string>{"v", "state", "rtl", "app_name", "link", "owed_label", "owe_label",
                                                   "rows", "next_label", "nothing_due", "next", "updated_at"}));
    EXPECT_EQ(s["v"], 1);
    EXPECT_EQ(s["state"], "ready");
    EXPECT_EQ(s["rtl"], false);
    EXPECT_EQ(s["app_name"], "Kivora");
    EXPECT_EQ(s["link"], "kivora://w/home");
    EXPECT_EQ(s["owed_label"], "They owe me");
    EXPECT_EQ(s["owe_label"], "I owe");
    EXPECT_EQ(s["next_label"], "Next due");
    EXPECT_EQ(s["nothing_due"], "Nothing due soon");
    EXPECT_EQ(s["updated_at"], kNow.toIsoUtc().toStdString());
    ASSERT_EQ(s["rows"].size(), 2u);
    // The expected amounts are made with the same display call, so this checks that the right
    // money reaches the right key and leaves the number format to other tests.
    EXPECT_EQ(s["rows"][0], (ordered_json{{"currency", "IQD"},
                                          {"owed", Money(75000, Currency::iqd).display(AppLanguage::en).toStdString()},
                                          {"owe", Money(1000, Currency::iqd).display(AppLanguage::en).toStdString()}}));
    EXPECT_EQ(s["rows"][1]["currency"], "USD");
    const ordered_json& next = s["next"];
    EXPECT_EQ(keysOf(next),
              (std::vector<std::string>{"text", "title", "amount", "date", "overdue", "overdue_label", "pay", "link"}));
    // The name is wrapped in direction isolates, so a name in another script cannot reorder the
    // sentence around it.
    EXPECT_EQ(next["text"], (isolate(QStringLiteral("Aram Karim")) + " pays you").toStdString());
    EXPECT_EQ(next["title"], "Rent");
    EXPECT_EQ(next["date"], DateL10n::fullDate(QDate(2026, 1, 5)).toStdString());
    EXPECT_EQ(next["overdue"], false);
    // The label is sent even when the item is not overdue; the flag above it says whether it
    // applies.
    EXPECT_EQ(next["overdue_label"], "Overdue");
    EXPECT_EQ(next["pay"], false);
    EXPECT_EQ(next["link"], "kivora://w/debt/dbt2");

    // Built without a dashboard or a time, so there are no rows, no next item and no `updated_at`,
    // only a message.
    const ordered_json out = WidgetSnapshot::signedOut(*en, AppLanguage::en);
    EXPECT_EQ(out, (ordered_json{{"v", 1},
                                 {"state", "signed_out"},
                                 {"rtl", false},
                                 {"app_name", "Kivora"},
                                 {"message", "Sign in to see your debts"},
                                 {"link", "kivora://w/home"}}));
    EXPECT_EQ(keysOf(out), (std::vector<std::string>{"v", "state", "rtl", "app_name", "message", "link"}));
    // Both right-to-left languages are tried on both shapes, since each sets the flag for itself.
    for (AppLanguage rtl : {AppLanguage::ckb, AppLanguage::ar}) {
        EXPECT_EQ(WidgetSnapshot::signedOut(*localizationsFor(rtl), rtl)["rtl"], true);
        EXPECT_EQ(WidgetSnapshot::build(d, false, *localizationsFor(rtl), rtl, false, kNow)["rtl"], true);
    }
}

TEST(WidgetSnapshot, NextDueAndMasking) {
    const auto en = localizationsFor(AppLanguage::en);
    WidgetDashboard d = twoCurrencies();
    // A third card goes past the limit, yet the snapshot still has two rows.
    d.cards.append({Currency::iqd, Money(1, Currency::iqd), Money(1, Currency::iqd)});
    EXPECT_EQ(WidgetSnapshot::build(d, false, *en, AppLanguage::en, false, kNow)["rows"].size(), 2u) << "two at most";
    // With neither overdue nor upcoming items, `next` is null.
    EXPECT_TRUE(WidgetSnapshot::build(d, false, *en, AppLanguage::en, false, kNow)["next"].is_null());

    // Three candidates compete: the first overdue one wins over the second and over the upcoming
    // one, so `late1` is shown.
    d.upcoming = {due("up1", false, false)};
    d.overdue = {due("late1", true, true), due("late2", false, true)};
    const ordered_json plain = WidgetSnapshot::build(d, false, *en, AppLanguage::en, false, kNow);
    EXPECT_EQ(plain["next"]["link"], "kivora://w/debt/late1") << "overdue first";
    EXPECT_EQ(plain["next"]["overdue"], true);
    EXPECT_EQ(plain["next"]["pay"], true);
    EXPECT_EQ(plain["next"]["text"], ("You pay " + isolate(QStringLiteral("Aram Karim"))).toStdString());

    // Text and title are JSON values, so a case can expect either a string or null. The first case
    // takes its text from the unmasked snapshot, which shows that hiding amounts leaves the
    // sentence alone.
    struct Case {
        const char* name;
        bool hide;
        bool locked;
        ordered_json text;
        ordered_json title;
    } cases[] = {
        {"hidden amounts keep the name and title", true, false, plain["next"]["text"], "Rent"},
        {"a lock hides them too", false, true, "A payment is due", nullptr},
        {"both", true, true, "A payment is due", nullptr},
    };
    for (const Case& c : cases) {
        // Any one of the two flags masks every amount, in the rows and in the next item. The lock
        // goes further: the name gives way to a general sentence and the title to null.
        const ordered_json s = WidgetSnapshot::build(d, c.hide, *en, AppLanguage::en, c.locked, kNow);
        for (const auto& row : s["rows"]) {
            EXPECT_EQ(row["owed"], "•••") << c.name;
            EXPECT_EQ(row["owe"], "•••") << c.name;
        }
        EXPECT_EQ(s["next"]["amount"], "•••") << c.name;
        EXPECT_EQ(s["next"]["text"], c.text) << c.name;
        EXPECT_EQ(s["next"]["title"], c.title) << c.name;
        // The date stays readable in all three cases, even under a lock.
        EXPECT_EQ(s["next"]["date"], plain["next"]["date"]) << c.name;
    }
}

TEST(WidgetSnapshot, DashboardCardsAndDues) {
    // The count of debts decides whether a currency gets a card; the amount is there only to fill
    // it.
    auto summary = [](Currency c, qint64 debts, qint64 owed) {
        CurrencySummary s;
        s.currency = c;
        s.debts = debts;
        s.theyOweMe = Money(owed, c);
        s.iOweThem = Money(0, c);
        return s;
    };
    Dashboard both;
    both.currencies = {summary(Currency::iqd, 2, 5000), summary(Currency::usd, 1, 20)};
    // Neither currency has debts, and dollars are listed first, so the single card is in dollars.
    // A fixed fallback to dinars would fail here.
    Dashboard none;
    none.currencies = {summary(Currency::usd, 0, 0), summary(Currency::iqd, 0, 0)};
    Dashboard oneSide;
    // The first summary has no debts but the second has three, so the first is dropped and not
    // used as the fallback.
    oneSide.currencies = {summary(Currency::iqd, 0, 0), summary(Currency::usd, 3, 40)};
    struct Case {
        const char* name;
        Dashboard dashboard;
        QList<Currency> currencies;
    } cases[] = {
        {"both with debts, in order", both, {Currency::iqd, Currency::usd}},
        {"no debts: the first summary alone", none, {Currency::usd}},
        {"a currency without debts is left out", oneSide, {Currency::usd}},
    };
    for (const Case& c : cases) {
        QList<Currency> got;
        for (const WidgetBalance& b : widgetDashboardOf(c.dashboard).cards) got.append(b.currency);
        EXPECT_EQ(got, c.currencies) << c.name;
    }

    DueItem item;
    item.debtId = QStringLiteral("d9");
    item.title = QStringLiteral("Car");
    item.friend_.name = QStringLiteral("Shilan");
    item.amount = Money(10, Currency::usd);
    item.dueDate = QDate(2026, 2, 1);
    item.direction = DueDirection::receive;
    item.daysOverdue = 3;
    // The list takes its own copy, so the same item can then be changed into the upcoming one.
    both.overdue = {item};
    // The second item differs in two ways: no days overdue, and the user pays.
    item.daysOverdue.reset();
    item.direction = DueDirection::pay;
    both.upcoming = {item};
    const WidgetDashboard w = widgetDashboardOf(both);
    ASSERT_EQ(w.overdue.size(), 1);
    // The 3 days overdue have become a plain true, and the receive direction a `pay` of false; the
    // friend is reduced to the name.
    EXPECT_EQ(w.overdue[0],
              (WidgetDue{"d9", "Car", "Shilan", Money(10, Currency::usd), QDate(2026, 2, 1), false, true}));
    ASSERT_EQ(w.upcoming.size(), 1);
    EXPECT_TRUE(w.upcoming[0].pay);
    EXPECT_FALSE(w.upcoming[0].overdue);
}
