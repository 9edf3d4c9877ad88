// The JSON samples the record tests read are the product API's answers; the fake API must give the same shape for
// the same resource, or the screens and fixtures built on the fake see fields the service never sends (or miss
// ones it does). Shapes compare key sets and JSON types, recursively.
#include "tests/support/fake_api/home_routes.h"
#include "tests/support/fake_api/notification_routes.h"
#include "tests/support/test_paths.h"
#include "tests/tools/fake_api/demo_clients.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using json = nlohmann::ordered_json;
using fake_api::DemoWorld;
using fake_api_tests::DemoClient;
using testing_support::runTask;

const char* typeName(const json& v) {
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "object";
    case json::value_t::array: return "array";
    case json::value_t::string: return "string";
    case json::value_t::boolean: return "boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "number";
    default: return "other";
    }
}

// Where the fake's answers differ in type (a change's "from" and "to" follow its field), any type will do.
const json kAnyType = json::binary({});

// The fake's answers for one resource folded into one shape: an object has every key of any answer, a value is
// the first that is not null, a list one element folded from all of them.
json fold(const json& a, const json& b) {
    if (a.is_null()) return b.is_array() ? fold(json::array(), b) : b;
    if (b.is_null()) return a.is_array() ? fold(a, json::array()) : a;
    if (a.is_object() && b.is_object()) {
        json out = a;
        for (const auto& [key, value] : b.items()) out[key] = fold(out.value(key, json()), value);
        return out;
    }
    if (a.is_array() && b.is_array()) {
        json element;
        for (const json* list : {&a, &b})
            for (const json& e : *list) element = fold(element, e);
        return element.is_null() ? json::array() : json::array({element});
    }
    return std::string_view(typeName(a)) == typeName(b) ? a : kAnyType;
}

using Paths = std::vector<std::string>;

// Where the sample and the fake's shape differ, one line each. A null in the sample stands for any value; a list
// compares its first element. With `sparse`, the sample may leave keys out (an answer with its optional keys
// absent), but what it has must be there. At the places of `unheld` the fake's value is not compared.
void compare(const json& sample, const json& fake, const std::string& at, bool sparse, const Paths& unheld,
             std::vector<std::string>& out) {
    if (sample.is_null() || fake.is_binary()) return;
    if (std::find(unheld.begin(), unheld.end(), at) != unheld.end()) return;
    if (std::string_view(typeName(sample)) != typeName(fake)) {
        out.push_back(at + ": the sample has " + typeName(sample) + ", the fake " + typeName(fake));
        return;
    }
    if (sample.is_object()) {
        // A money object has "formatted" only when the service formats the amount (its writers leave it out
        // otherwise, the client's own too).
        const auto mayLack = [](const std::string& key) { return key == "formatted"; };
        for (const auto& [key, value] : sample.items()) {
            if (fake.contains(key)) compare(value, fake[key], at + "." + key, sparse, unheld, out);
            else if (!mayLack(key)) out.push_back(at + "." + key + ": only in the sample");
        }
        if (!sparse)
            for (const auto& [key, value] : fake.items())
                if (!sample.contains(key) && !mayLack(key)) out.push_back(at + "." + key + ": only in the fake");
    } else if (sample.is_array() && !sample.empty() && !fake.empty()) {
        compare(sample[0], fake[0], at + "[0]", sparse, unheld, out);
    }
}

std::vector<std::string> differences(const json& sample, const json& fake, bool sparse, const Paths& unheld = {}) {
    std::vector<std::string> out;
    compare(sample, fake, "$", sparse, unheld, out);
    return out;
}

// The "data" of a GET, whatever it is.
json data(const DemoClient& c, const QString& path, QueryParams query = {}) {
    return runTask(c.api->get<json>(
                       path, [](const std::optional<json>& d) { return d.value_or(json()); },
                       GetOptions{std::move(query), std::nullopt}))
        .data;
}

json elements(const json& list) {
    json out;
    for (const json& e : list) out = fold(out, e);
    return out;
}

// The world as `tools/fake_api --demo` serves it; the origin names the pictures (nothing fetches them here).
struct Samples : ::testing::Test {
    fake_api::ProductApi api;
    Samples() {
        const QString origin = QStringLiteral("https://127.0.0.1:9");
        api.setOrigin(origin);
        api.auth().addDemoAccounts(origin);
        api.serveDemoDebts().seedInvitations();
        fake_api::NotificationRoutes::seedRouteTargets(api.world());
    }
    // The resource as each ready demo account (and the account in its welcome period) sees it, folded.
    json asEveryone(const std::function<json(const DemoClient&)>& get) {
        json out;
        for (qint64 account : {DemoWorld::kShilan, DemoWorld::kSoran, DemoWorld::kNasreen, fake_api::kWelcomeAccount})
            out = fold(out, get(DemoClient::inProcess(api, account)));
        return out;
    }
    json everyDebt(const std::function<json(const DemoClient&, const QString&)>& get) {
        return asEveryone([&](const DemoClient& c) {
            json out;
            for (const Debt& d : c.allDebts()) out = fold(out, get(c, d.id));
            return out;
        });
    }
};

struct Row {
    const char* sample;
    bool sparse;
    std::function<json(Samples&)> fake;
    // Optional values the demo world holds no record to fill yet (the key must still be there).
    Paths unheld = {};
};

// A change request of the demo world targets a debt and changes texts and dates, never an entry or an amount.
const Paths kChangeGaps{"$.target", "$.changes[0].from", "$.changes[0].to", "$.attachments[0].entry_id"};
// Its events name no device, entry or installment.
const Paths kEventGaps{"$.via_device", "$.entry_id", "$.installment_seq"};
// Its entries give no cash part beside a discount.
const Paths kEntryGaps{"$.paid_amount"};

Paths under(const std::string& at, const Paths& paths) {
    Paths out;
    for (const std::string& p : paths) out.push_back(at + p.substr(1));
    return out;
}

Paths joined(std::initializer_list<Paths> parts) {
    Paths out;
    for (const Paths& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

json sample(const QString& file) {
    QFile f(QDir(test_support::besideTestBinary(JSON_SAMPLES_DIR)).filePath(file));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + file.toStdString());
    return json::parse(f.readAll().toStdString());
}

const QueryParams kLongPage{{QStringLiteral("per_page"), QStringLiteral("100")}};

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        {"dashboard.json", false,
         [](Samples& s) { return s.asEveryone([](auto& c) { return data(c, "/dashboard"); }); },
         under("$.recent_activity[0]", kEventGaps)},
        // No debt of the demo world has a down payment, a blocked change, a plan's remaining sum, a pending
        // reschedule, a dated promise or a transfer under way on its record.
        {"debt_full.json", false,
         [](Samples& s) { return s.everyDebt([](auto& c, const QString& id) { return data(c, "/debts/" + id); }); },
         joined({{"$.down_payment", "$.permissions.change_blocked_reason", "$.installments_summary.remaining",
                  "$.pending_change_request.schedule", "$.promise.created_at", "$.transfer"},
                 under("$.pending_change_request", kChangeGaps)})},
        // A debt with its optional keys left out, as a page of the debts list may carry it.
        {"debt_minimal.json", true,
         [](Samples& s) { return s.everyDebt([](auto& c, const QString& id) { return data(c, "/debts/" + id); }); }},
        // A debt's entries and the waiting ones, which name their debt.
        {"entry.json", false,
         [](Samples& s) {
             return fold(s.everyDebt([](auto& c, const QString& id) {
                 return elements(data(c, "/debts/" + id + "/entries", kLongPage));
             }),
                         s.asEveryone([](auto& c) {
                             return elements(data(c, "/me/pending-actions")["entries_awaiting_confirmation"]);
                         }));
         },
         kEntryGaps},
        {"attachment.json", false,
         [](Samples& s) {
             return s.everyDebt(
                 [](auto& c, const QString& id) { return elements(data(c, "/debts/" + id + "/attachments")); });
         }},
        {"change_request.json", false,
         [](Samples& s) {
             return s.asEveryone([](auto& c) {
                 json out;
                 for (const char* direction : {"incoming", "outgoing"}) {
                     const json list = data(c, "/change-requests", {{QStringLiteral("direction"), direction}});
                     for (const json& item : list)
                         out = fold(
                             out, data(c, "/change-requests/" + QString::fromStdString(item["id"].get<std::string>())));
                 }
                 return out;
             });
         },
         kChangeGaps},
        {"global_activity.json", false,
         [](Samples& s) { return s.asEveryone([](auto& c) { return elements(data(c, "/activity", kLongPage)); }); },
         kEventGaps},
        {"friend.json", false,
         [](Samples& s) { return s.asEveryone([](auto& c) { return elements(data(c, "/friends", kLongPage)); }); }},
        // Its debts and its change request are the short forms the service sends in this list.
        {"pending_actions.json", true,
         [](Samples& s) { return s.asEveryone([](auto& c) { return data(c, "/me/pending-actions"); }); },
         joined({under("$.entries_awaiting_confirmation[0]", kEntryGaps),
                 {"$.entries_awaiting_confirmation[0].amended_at"}})},
    };
    return table;
}

TEST(SamplesShape, FoldsAndComparesKeySetsAndTypes) {
    const json sampleDebt = {{"id", "d"},
                             {"note", nullptr},
                             {"principal", {{"amount", 1}, {"currency", "IQD"}}},
                             {"attachments", json::array({{{"id", "a"}, {"width", 3}}})}};
    // The fake fills "note" in one answer only and a photo's width in the other: folded, both are there.
    const json folded =
        fold(fold(json(), {{"id", "x"}, {"note", "n"}, {"principal", nullptr}, {"attachments", json::array()}}),
             {{"id", "y"},
              {"note", nullptr},
              {"principal", {{"amount", 2}, {"currency", "USD"}}},
              {"attachments", json::array({{{"id", "b"}, {"width", nullptr}}, {{"id", "c"}, {"width", 9}}})}});
    EXPECT_EQ(differences(sampleDebt, folded, false), std::vector<std::string>{});

    struct Case {
        const char* what;
        json fake;
        bool sparse;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a key only the fake has",
         {{"id", "x"},
          {"note", "n"},
          {"principal", {{"amount", 2}, {"currency", "USD"}, {"scale", 2}}},
          {"attachments", json::array()}},
         false,
         {"$.principal.scale: only in the fake"}},
        {"a key only the sample has",
         {{"id", "x"}, {"note", "n"}, {"attachments", json::array({{{"id", "b"}, {"width", 1}}})}},
         false,
         {"$.principal: only in the sample"}},
        {"a sparse sample still needs what it names",
         {{"id", "x"}, {"extra", 1}, {"attachments", json::array()}},
         true,
         {"$.note: only in the sample", "$.principal: only in the sample"}},
        {"a type inside a list's element",
         {{"id", "x"},
          {"note", "n"},
          {"principal", {{"amount", "2"}, {"currency", "USD"}}},
          {"attachments", json::array({{{"id", "b"}, {"width", "3"}}})}},
         false,
         {"$.principal.amount: the sample has number, the fake string",
          "$.attachments[0].width: the sample has number, the fake string"}},
        {"a null in the fake where the sample has a value",
         {{"id", nullptr},
          {"note", 1},
          {"principal", {{"amount", 2}, {"currency", "USD"}}},
          {"attachments", json::array()}},
         false,
         {"$.id: the sample has string, the fake null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(differences(sampleDebt, c.fake, c.sparse), c.expected);
    }
    // A value the fake holds no record for is let through where it is named, the missing key is not.
    const json unfilled = {
        {"id", "x"}, {"note", "n"}, {"attachments", json::array({{{"id", "b"}, {"width", nullptr}}})}};
    EXPECT_EQ(differences(sampleDebt, unfilled, false, {"$.attachments[0].width", "$.principal"}),
              std::vector<std::string>{"$.principal: only in the sample"});
}

TEST_F(Samples, EverySampleHasTheShapeOfTheFakesAnswerForItsResource) {
    const QStringList files =
        QDir(test_support::besideTestBinary(JSON_SAMPLES_DIR)).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const auto row = std::find_if(rows().begin(), rows().end(), [&](const Row& r) { return file == r.sample; });
        if (row == rows().end()) {
            ADD_FAILURE() << "no resource of the fake API is named for this sample";
            continue;
        }
        const json fake = row->fake(*this);
        ASSERT_FALSE(fake.is_null());
        for (const std::string& d : differences(sample(file), fake, row->sparse, row->unheld)) ADD_FAILURE() << d;
    }
}

}  // namespace
