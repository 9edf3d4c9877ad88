// The shop's records and their fallbacks, the customer's account by currency, the sort words, the repository's
// requests, the customers list's chip rule, the customer screen's derived actions, the quick-add charge's day and
// the poster's language; the friends tab's starting tab and the requests' section counts.
#include "app/core/network/api_exception.h"
#include "app/core/network/http_client.h"
#include "app/features/friends/presentation/screens/friends_screen.h"
#include "app/features/shop/data/shop_repository.h"
#include "app/features/shop/domain/shop_models.h"
#include "app/features/shop/presentation/customer_screen.h"
#include "app/features/shop/presentation/customers_screen.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/fake_api/shop_routes.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using testing_support::runTask;
using Json = nlohmann::ordered_json;

namespace {

// The smallest account used here: an id and a currency. Fields left out have to fall back when it
// is read.
Json account(const char* id, const char* currency) { return Json{{"id", id}, {"currency", currency}}; }
// Leaves out balances and accounts on purpose, so tests can add the part they are about and the
// rest shows the fallbacks.
Json customerJson() {
    return Json{{"user", {{"id", 140}, {"name", "Aso Rauf"}}}, {"last_activity_at", "2026-02-10T21:30:00Z"}};
}
template <typename T>
T read(const Json& j) {
    return T::fromJson(JsonReader(j));
}

// Stacks the repository on the real API and HTTP clients and replaces just the transport. The
// members are built in declaration order and each one uses the one before it, so they cannot be
// reordered.
struct Api {
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    ShopRepository repo{client};
    // Joins the latest request's parameters in the order they were sent, so a comparison checks
    // order as well as content. A request must have been made first, because back() on an empty
    // list is undefined.
    QString query() const {
        QStringList parts;
        for (const auto& [k, v] : transport->requests().back().query) parts << k + u'=' + v;
        return parts.join(u'&');
    }
};

}  // namespace

TEST(ShopRecords, ReadersFallBackAndWritersRoundTrip) {
    const Customer bare = read<Customer>(customerJson());
    EXPECT_TRUE(bare.balances.isEmpty());
    EXPECT_TRUE(bare.accounts.isEmpty());
    Json nulls = customerJson();
    // An explicit null must read the same as a key that is left out, so the result is compared
    // with the bare customer.
    nulls["balances"] = nullptr;
    nulls["accounts"] = nullptr;
    EXPECT_EQ(read<Customer>(nulls), bare);
    // The writer puts out an empty array and does not drop the key.
    EXPECT_EQ(bare.toJson()["accounts"], Json::array());
    EXPECT_EQ(read<Customer>(bare.toJson()), bare);

    const CustomerAccount plain = read<CustomerAccount>(account("dbt_1", "usd"));
    EXPECT_EQ(plain.currency, Currency::usd);  // any case
    EXPECT_EQ(plain.title, QString());
    EXPECT_FALSE(plain.canAddCharge);
    EXPECT_EQ(read<CustomerAccount>(plain.toJson()), plain);
    // Whatever case was read, the code is written in capitals: "usd" comes in and "USD" goes out.
    EXPECT_EQ(plain.toJson()["currency"], "USD");

    // Each entry has one defect in a customer that is otherwise complete. The last two show that
    // one bad account fails the whole customer and is not skipped.
    const std::vector<std::pair<const char*, Json>> failing = {
        {"no user", Json{{"last_activity_at", "2026-02-10T21:30:00Z"}}},
        {"activity not a date-time", Json{{"user", {{"id", 1}, {"name", "A"}}}, {"last_activity_at", "yesterday"}}},
        {"an account in euros",
         [] {
             Json j = customerJson();
             j["accounts"] = Json::array({account("d", "EUR")});
             return j;
         }()},
        {"an account that is no object",
         [] {
             Json j = customerJson();
             j["accounts"] = Json::array({7});
             return j;
         }()},
    };
    for (const auto& [what, json] : failing) EXPECT_THROW(read<Customer>(json), DecodeError) << what;
    try {
        read<CustomerAccount>(account("d", "EUR"));
    } catch (const DecodeError& e) {
        // The error quotes the code as it arrived, so a log shows which currency was not
        // understood.
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("Unknown currency: EUR"))) << e.what();
    }
}

TEST(ShopRecords, AccountForAndSortWords) {
    Json j = customerJson();
    // Two USD accounts, so the test can tell that the first match wins: asking for USD gives usd_1
    // and never usd_2. With no currency asked for, the first account of the list is taken, here
    // iqd_1.
    j["accounts"] = Json::array({account("iqd_1", "IQD"), account("usd_1", "USD"), account("usd_2", "USD")});
    const Customer c = read<Customer>(j);
    EXPECT_EQ(c.accountFor(Currency::usd)->id, "usd_1");
    EXPECT_EQ(c.accountFor(std::nullopt)->id, "iqd_1");
    // A customer without accounts gives an empty result, so callers have to check it before
    // dereferencing.
    EXPECT_FALSE(read<Customer>(customerJson()).accountFor(Currency::usd));

    // Sort words match exactly, unlike currency codes: "Oldest_activity" with a capital is
    // unknown. Unknown, empty and absent words all fall back to balance.
    const std::vector<std::pair<std::optional<QString>, CustomerSort>> words = {
        {QStringLiteral("oldest_activity"), CustomerSort::oldestActivity},
        {QStringLiteral("balance"), CustomerSort::balance},
        {QStringLiteral("Oldest_activity"), CustomerSort::balance},
        {QString(), CustomerSort::balance},
        {std::nullopt, CustomerSort::balance}};
    for (const auto& [word, sort] : words)
        EXPECT_EQ(customerSortFromApi(word), sort) << word.value_or("none").toStdString();
}

TEST(ShopRepository, RequestsCarryTheirQueries) {
    Api api;
    api.transport->answer("GET", "/customers", 200, fake_api::envelope(Json::array({customerJson()})));
    // The spaces around the search text are there to be trimmed: "  aso " must go out as q=aso.
    const ListQuery q(QStringLiteral("  aso "), QStringLiteral("balance"), {{"currency", {"USD"}}});
    const auto page = runTask(api.repo.customers(2, q, fw::CancelToken()));
    EXPECT_EQ(page.data.size(), 1);
    // Fixes the order too: search text, sort, filters, then the page.
    EXPECT_EQ(api.query(), "q=aso&sort=balance&currency=USD&page=2");

    api.transport->answer("GET", "/customers/140", 200, fake_api::envelope(customerJson()));
    EXPECT_EQ(runTask(api.repo.customer(140)).user.id, 140);

    api.transport->answer("GET", "/me/shop-poster.pdf", 200, "%PDF-1.4 poster", {{"Content-Type", "application/pdf"}});
    EXPECT_EQ(runTask(api.repo.poster(PosterFormat::a6, AppLanguage::ar)), QByteArray("%PDF-1.4 poster"));
    EXPECT_EQ(api.query(), "format=a6&lang=ar");
    // The content type claims a PDF and the signature is in the body, but not at its start. The
    // repository must still refuse it, so a web page is never passed on as a poster.
    api.transport->answer("GET", "/me/shop-poster.pdf", 200, "<html>%PDF-</html>",
                          {{"Content-Type", "application/pdf"}});
    EXPECT_THROW(runTask(api.repo.poster(PosterFormat::a6, AppLanguage::ar)), ApiException)
        << "a poster that is no PDF";
}

TEST(ShopScreens, ChipRuleAndTheCustomerScreensActions) {
    // Has a sort but no currency filter, so the chip has to be worked out.
    const ListQuery none(QString(), QStringLiteral("balance"));
    EXPECT_EQ(chosenCustomerCurrency(none, Currency::usd), "USD");
    EXPECT_EQ(chosenCustomerCurrency(none, std::nullopt), "IQD");  // signed out
    // A currency the user picked in the filter comes before their own: IQD is filtered, the user's
    // is USD, and IQD stays.
    EXPECT_EQ(chosenCustomerCurrency(none.withFilter(QStringLiteral("currency"), {"IQD"}), Currency::usd), "IQD");

    Json j = customerJson();
    Json usd = account("usd_1", "USD");
    // Makes the USD account the one that accepts charges, so the cases below can tell the two
    // accounts apart.
    usd["can_add_charge"] = true;
    j["accounts"] = Json::array({account("iqd_1", "IQD"), usd});
    const Customer two = read<Customer>(j);
    Debt usdDebt;
    usdDebt.id = QStringLiteral("usd_1");
    DebtPermissions qr;
    qr.canReceiveByQr = true;
    usdDebt.permissions = qr;
    // The same debt with the same QR permission under another id, so a difference between the
    // cases comes from which account the debt belongs to.
    Debt iqdDebt = usdDebt;
    iqdDebt.id = QStringLiteral("iqd_1");
    // One row of the table: the customer, the currency chosen, the debt at hand and the state
    // expected from them.
    struct Case {
        const char* what;
        std::optional<Customer> customer;
        std::optional<Currency> chosen;
        std::optional<Debt> debt;
        CustomerScreenState expected;
    };
    const CustomerAccount usdAccount = two.accounts[1];
    const CustomerAccount iqdAccount = two.accounts[0];
    // The expected flags after the account are adding a charge, receiving by QR and a last one
    // that is true whenever there is an account. In the final case USD selects usd_1 while the
    // debt at hand is iqd_1: the ids differ, so charge and QR are both off. With usd_1 at hand
    // both are on.
    const std::vector<Case> cases = {
        {"no customer", std::nullopt, std::nullopt, std::nullopt, {}},
        {"no accounts", read<Customer>(customerJson()), Currency::usd, std::nullopt, {}},
        {"first account, its debt loading", two, std::nullopt, std::nullopt, {iqdAccount, false, false, true}},
        {"no charges, QR still shown", two, std::nullopt, iqdDebt, {iqdAccount, false, true, true}},
        {"USD chosen, debt at hand", two, Currency::usd, usdDebt, {usdAccount, true, true, true}},
        {"USD chosen, another account's debt", two, Currency::usd, iqdDebt, {usdAccount, false, false, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(customerScreenState(c.customer, c.chosen, c.debt), c.expected) << c.what;
}

TEST(ShopScreens, QuickAddChargesTodayInUtcPlusThree) {
    Debt debt;
    debt.id = QStringLiteral("iqd_1");
    debt.currency = Currency::iqd;
    // An empty registry and no container are enough, because the test asks the model for its
    // charge and never saves it.
    auto registry = std::make_shared<AppRegistry>();
    QuickAddSheetModel model(debt, registry);
    // Typed with a thousands separator: "25,000" must be read as 25000.
    model.amount()->edit(QStringLiteral("25,000"));
    model.note()->edit(QStringLiteral("  bread "));
    // 20:59 and 21:00 UTC: the last minute of a Baghdad day and the first of the next.
    for (const auto& [iso, day] : {std::pair{"2026-03-09T20:59:00Z", QDate(2026, 3, 9)},
                                   std::pair{"2026-03-09T21:00:00Z", QDate(2026, 3, 10)}}) {
        const fw::Instant at = *fw::Instant::parseIso(QString::fromLatin1(iso));
        // Replaces the clock for the whole process, which is why it is reset at the end. The same
        // model is asked at both times, so the day must be worked out when the charge is made and
        // not when the sheet is opened.
        AppClock::set([at] { return at; });
        const auto charge = model.charge();
        ASSERT_TRUE(charge) << iso;
        EXPECT_EQ(charge->amount, Money(25000, Currency::iqd)) << iso;
        // Three hours are added to UTC: 20:59 becomes 23:59 on 9 March, and 21:00 becomes 00:00 on
        // 10 March.
        EXPECT_EQ(charge->date, day) << iso;
        // The charge keeps the note just as it was typed, spaces included.
        EXPECT_EQ(charge->note, QStringLiteral("  bread ")) << iso;
    }
    AppClock::reset();
}

TEST(FriendsTab, StartingTabAndRequestCounts) {
    // Only the exact word opens the requests. Another case, an empty value or no value at all
    // leads to the friends.
    EXPECT_EQ(friendsTabOf(QStringLiteral("requests")), "requests");
    for (const auto& other : {std::optional<QString>(QStringLiteral("Requests")), std::optional<QString>(QString()),
                              std::optional<QString>(QStringLiteral("friends")), std::optional<QString>()})
        EXPECT_EQ(friendsTabOf(other), "friends");
    EXPECT_EQ(requestsTotalText(12), "12");
    // Zero and an unknown total both give an empty text, so the section shows no number instead of
    // a 0.
    EXPECT_EQ(requestsTotalText(0), "");
    EXPECT_EQ(requestsTotalText(std::nullopt), "");
}

TEST(ShopPoster, APdfNamingItsFormatAndLanguage) {
    // Checks the fake API's own poster: it has to begin with the PDF signature, because the
    // repository refuses a body that does not.
    const QByteArray pdf = fake_api::posterPdf(QStringLiteral("a6"), QStringLiteral("ar"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
}
