// The account records: what each key reads to, which keys are required, and that every writer's output reads
// back to an equal record (the dashboard's offline snapshot keeps the welcome fields this way).
#include "app/core/debts/domain/dashboard_models.h"
#include "app/core/network/json_reader.h"
#include "app/core/records/device_models.h"
#include "app/core/records/owner_proof.h"
#include "app/core/records/plan_models.h"
#include "app/core/records/qr_code_info.h"

#include <QSet>
#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

namespace {

// Decodes any record that has a fromJson(JsonReader), with "$" as the path of the root. A
// DecodeError passes through to the caller.
template <typename T>
T read(const json& j) {
    return T::fromJson(JsonReader(j, QStringLiteral("$")));
}

// The forms are mixed on purpose: a start with an offset, an end in UTC, a bare date and a whole
// number written as 12.0. The end, 21:00 UTC on the 28th, is midnight at +03:00, just as last_day
// runs out.
json welcomeJson() {
    return json::parse(R"({"starts_at": "2026-11-28T00:00:00+03:00", "ends_at": "2026-12-28T21:00:00Z",
                           "last_day": "2026-12-28", "days_left": 12.0, "total_days": 30})");
}

json planJson() {
    return json{{"plan", {{"code", "welcome"}, {"name", "Welcome"}, {"lending_limit", 5.0}}},
                {"usage", {{"lending", {{"used", 3}, {"limit", 5}}}}},
                {"ends_at", "2026-12-28T21:00:00Z"},
                {"source", "welcome"},
                {"welcome", welcomeJson()},
                {"after_welcome", {{"code", "free"}, {"name", "Free"}, {"lending_limit", 5}}}};
}

// Holds "device_name" but no "name", which lets a test show that the two keys are not mixed up.
json sessionJson() { return json{{"id", 41.0}, {"device_name", "Samsung Galaxy A54"}}; }

}  // namespace

TEST(AccountRecords, PlanReadsItsDefaultsAndWholeNumbersWrittenWithAPoint) {
    const PlanInfo full = read<PlanInfo>(planJson());
    EXPECT_EQ(full.plan.lendingLimit, 5);
    EXPECT_EQ(full.source, PlanSource::welcome);
    ASSERT_TRUE(full.welcome);
    // Taking the date from the text matters here: midnight at +03:00 is 21:00 UTC on the 27th, so
    // converting to UTC first would give the day before.
    EXPECT_EQ(full.welcome->startsAt, QDate(2026, 11, 28));  // the first ten characters, as a date
    EXPECT_EQ(full.welcome->daysLeft, 12);
    EXPECT_FALSE(full.welcome->introSeen);
    EXPECT_EQ(full.afterWelcome->lendingLimit, 5);

    // "usage" may be empty but has to be there; the test below shows that a plan without it fails.
    json bare{{"plan", {{"code", "free"}, {"name", "Free"}}}, {"usage", json::object()}};
    const PlanInfo minimal = read<PlanInfo>(bare);
    EXPECT_EQ(minimal.usage.lending, (LendingUsage{0, std::nullopt}));  // no "lending": used 0, no limit
    EXPECT_EQ(minimal.plan.lendingLimit, std::nullopt);
    EXPECT_EQ(minimal.endsAt, std::nullopt);
    EXPECT_EQ(minimal.source, PlanSource::standard);
    EXPECT_EQ(minimal.welcome, std::nullopt);

    struct Source {
        json word;
        PlanSource reads;
    };
    // A source that is unknown or null falls back to standard instead of failing the plan.
    for (const auto& s : {Source{"subscription", PlanSource::subscription}, Source{"default", PlanSource::standard},
                          Source{"trial", PlanSource::standard}, Source{nullptr, PlanSource::standard}}) {
        json j = bare;
        j["source"] = s.word;
        EXPECT_EQ(read<PlanInfo>(j).source, s.reads) << s.word.dump();
    }
    // Standard is written as "default", so a plan read with "trial" is written back as "default"
    // and the unknown word is lost.
    EXPECT_EQ(PlanInfo{}.toJson()["source"], "default");
}

TEST(AccountRecords, AMissingOrMistypedRequiredKeyFailsTheWholeRecord) {
    struct Case {
        const char* what;
        json value;
        // Hides the record type, so one table can hold cases for several records.
        std::function<void(const json&)> decode;
    };
    // Each broken document is a good one with a single key removed or changed, so the error can
    // only come from that key.
    json noUsage = planJson();
    noUsage.erase("usage");
    json badWelcomeDay = planJson();
    // Also ten characters long, so a check of the length alone would let it through.
    badWelcomeDay["welcome"]["last_day"] = "28/12/2026";
    json noDaysLeft = planJson();
    noDaysLeft["welcome"].erase("days_left");
    json afterWithoutName = planJson();
    // "after_welcome" may be absent as a whole, but once it is there its name is required.
    afterWithoutName["after_welcome"].erase("name");
    json numberName = sessionJson();
    numberName["device_name"] = 5;
    json noId = sessionJson();
    noId.erase("id");
    // The record is thrown away; only the exception matters.
    const auto plan = [](const json& j) { read<PlanInfo>(j); };
    const auto session = [](const json& j) { read<DeviceSession>(j); };
    const Case cases[] = {
        {"plan without usage", noUsage, plan},
        {"welcome day not a date", badWelcomeDay, plan},
        {"welcome without days left", noDaysLeft, plan},
        {"after-welcome without name", afterWithoutName, plan},
        {"device name a number", numberName, session},
        {"session without id", noId, session},
        {"channel without destination", json{{"channel", "email"}}, [](const json& j) { read<CodeChannelOption>(j); }},
        {"qr without token", json{{"payload", "p"}, {"name", "n"}}, [](const json& j) { read<QrCodeInfo>(j); }},
    };
    for (const auto& c : cases) EXPECT_THROW(c.decode(c.value), DecodeError) << c.what;
}

TEST(AccountRecords, DeviceRecordsReadTheirAbsentKeysAsDocumented) {
    const DeviceSession s = read<DeviceSession>(sessionJson());
    EXPECT_EQ(s.id, 41);
    // The session has a device name, "Samsung Galaxy A54", and it does not stand in for the
    // missing name.
    EXPECT_EQ(s.name, std::nullopt);
    EXPECT_FALSE(s.isCurrent);
    EXPECT_EQ(s.lastUsedAt, std::nullopt);

    const CodeChannelOption c =
        read<CodeChannelOption>(json{{"channel", "phone"}, {"destination", "+964 750 *** **67"}});
    EXPECT_FALSE(c.isDefault);
    // Compared as text, so the order of the keys counts too. "default" was absent on reading and
    // is still written, as false.
    EXPECT_EQ(c.toJson().dump(), R"({"channel":"phone","destination":"+964 750 *** **67","default":false})");

    // No key is required here: an empty object reads as email, an empty destination, 600 seconds
    // to expire and 60 to resend.
    const DeviceCodeSent sent = read<DeviceCodeSent>(json::object());
    EXPECT_EQ(sent, (DeviceCodeSent{QStringLiteral("email"), QString(), 600, 60, std::nullopt}));
    EXPECT_EQ(
        sent.toString(),
        "DeviceCodeSent(channel: email, destination: , expiresInSeconds: 600, resendAfterSeconds: 60, via: none)");
    EXPECT_EQ(read<DeviceCodeSent>(json{{"resend_after_seconds", 29.0}, {"via", "sms"}}).resendAfterSeconds, 29);
}

TEST(AccountRecords, QrAccountTypeIsPersonalUnlessBusiness) {
    struct Case {
        json word;
        AccountType reads;
    };
    for (const auto& c : {Case{nullptr, AccountType::personal}, Case{"business", AccountType::business},
                          Case{"shop", AccountType::personal}}) {
        json j{{"qr_token", "pt_1"}, {"payload", "https://kivora.example/u/pt_1"}, {"name", "Shilan"}};
        // The null case leaves the key out instead of sending null, so it covers the absent key.
        if (!c.word.is_null()) j["account_type"] = c.word;
        const QrCodeInfo info = read<QrCodeInfo>(j);
        EXPECT_EQ(info.accountType, c.reads) << c.word.dump();
        // "shop" was read as personal and is written as "personal"; the word that came in is not
        // kept.
        EXPECT_EQ(info.toJson()["account_type"], c.reads == AccountType::business ? "business" : "personal");
    }
    json missing{{"qr_token", "pt_1"}, {"payload", "p"}, {"name", "Shilan"}};
    EXPECT_EQ(read<QrCodeInfo>(missing).toString(),
              "QrCodeInfo(qrToken: pt_1, payload: p, name: Shilan, username: none, avatarUrl: none, "
              "accountType: AccountType.personal)");
}

TEST(AccountRecords, EveryWriterReadsBackEqualWithEveryKey) {
    const PlanInfo plan = read<PlanInfo>(planJson());
    const json written = plan.toJson();
    std::vector<std::string> keys;
    // An ordered_json keeps the order of insertion, so this list shows the order in which the
    // writer puts its keys.
    for (const auto& [k, v] : written.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"plan", "usage", "ends_at", "source", "welcome", "after_welcome"}));
    EXPECT_EQ(written["usage"].dump(), R"({"lending":{"used":3,"limit":5}})");
    // The time and offset are gone after one pass. Reading back still gives an equal record, since
    // the reader uses only the first ten characters.
    EXPECT_EQ(written["welcome"]["starts_at"], "2026-11-28");
    EXPECT_EQ(read<PlanInfo>(written), plan);
    EXPECT_EQ(qHash(read<PlanInfo>(written)), qHash(plan));

    const PlanInfo bare =
        read<PlanInfo>(json{{"plan", {{"code", "free"}, {"name", "Free"}}}, {"usage", json::object()}});
    // An absent end is written as null and not left out, so the reader has to treat null like a
    // missing key; the next line depends on it.
    EXPECT_TRUE(bare.toJson()["ends_at"].is_null());
    EXPECT_EQ(read<PlanInfo>(bare.toJson()), bare);

    json full = sessionJson();
    // Adds seven keys to the two already there, which makes the nine that the writer puts out.
    full.update(json{{"name", "Shop phone"},
                     {"custom_name", "Shop phone"},
                     {"platform", "android"},
                     {"app_version", "2.4.1"},
                     {"created_at", "2026-08-18T05:00:00.123456Z"},
                     {"last_used_at", "2026-12-14T14:00:00Z"},
                     {"is_current", true}});
    for (const json& j : {sessionJson(), full}) {
        const DeviceSession s = read<DeviceSession>(j);
        // The short session gives nine keys as well, so the number written does not depend on
        // which ones were read.
        EXPECT_EQ(s.toJson().size(), 9u);
        EXPECT_EQ(read<DeviceSession>(s.toJson()), s);
    }
    const DeviceCodeSent sent{QStringLiteral("phone"), QStringLiteral("+964 750 *** **67"), 600, 45,
                              QStringLiteral("sms")};
    EXPECT_EQ(read<DeviceCodeSent>(sent.toJson()), sent);

    // The dashboard's snapshot writes its plan with the same writers and reads it back unchanged.
    DashboardPlan dashboard;
    dashboard.code = QStringLiteral("welcome");
    dashboard.name = QStringLiteral("Welcome");
    dashboard.source = PlanSource::welcome;
    dashboard.welcome = plan.welcome;
    dashboard.afterWelcome = AfterWelcome{QStringLiteral("free"), QStringLiteral("Free"), std::nullopt};
    // Goes through text and back, as a stored snapshot does, instead of handing the same JSON
    // object to the reader.
    const json stored = json::parse(dashboard.toJson().dump());
    EXPECT_EQ(read<DashboardPlan>(stored), dashboard);
    // A missing limit is stored as null, which keeps it apart from a limit of 0.
    EXPECT_TRUE(stored["after_welcome"]["lending_limit"].is_null());
}

// The last two cases come near the top of qint64, where multiplying the days by 1000 in 64 bits
// would overflow, so the result has to be reached another way.
TEST(AccountRecords, LeftPerMilleTruncatesAndClamps) {
    struct Case {
        qint64 left, total;
        int perMille;
    };
    // A total of zero or less gives 0 with no division. 2 of 3 is 666.67 and is cut to 666, not
    // rounded; 40 of 30 would be 1333 and stops at 1000; -2 of 30 stops at 0. INT64_MAX is odd, so
    // its integer half lies just under 500 and gives 499.
    const Case cases[] = {{5, 0, 0},
                          {5, -3, 0},
                          {5, 10, 500},
                          {1, 3, 333},
                          {2, 3, 666},
                          {40, 30, 1000},
                          {-2, 30, 0},
                          {0, 30, 0},
                          {INT64_MAX, INT64_MAX - 1, 1000},
                          {INT64_MAX / 2, INT64_MAX, 499}};
    for (const auto& c : cases) {
        WelcomePeriod w;
        w.daysLeft = c.left;
        w.totalDays = c.total;
        EXPECT_EQ(w.leftPerMille(), c.perMille) << c.left << " of " << c.total;
    }
}

TEST(AccountRecords, RemovalsNameTheirActionAndShareCooldownsByAction) {
    struct Case {
        DeviceRemoval removal;
        const char* action;
    };
    const Case cases[] = {{SignOutEverywhere{}, "device_revoke_all"},
                          {RemoveOtherDevices{}, "device_revoke_all"},
                          {RemoveOneDevice{41}, "device_revoke"}};
    for (const auto& c : cases) {
        EXPECT_EQ(actionWord(c.removal), c.action);
        // The key is built from the action word alone, so the first two removals both get
        // "devices:device_revoke_all" and a cooldown on one holds for the other.
        EXPECT_EQ(cooldownKey(c.removal), QStringLiteral("devices:") + c.action);
    }
    // The device's id is not part of the key, so removing 41 also holds back removing 42, although
    // the two removals are different values.
    EXPECT_EQ(cooldownKey(RemoveOneDevice{41}), cooldownKey(RemoveOneDevice{42}));
    EXPECT_NE(DeviceRemoval(RemoveOneDevice{41}), DeviceRemoval(RemoveOneDevice{42}));

    // Each kind of proof gives a body with one key of its own, so the key alone tells which proof
    // was sent.
    EXPECT_EQ(ownerProofBody(CodeProof{QStringLiteral("123456")}).dump(), R"({"code":"123456"})");
    EXPECT_EQ(ownerProofBody(GoogleProof{QStringLiteral("g.tok")}).dump(), R"({"google_id_token":"g.tok"})");
    EXPECT_EQ(ownerProofBody(AppleProof{QStringLiteral("a.tok")}).dump(), R"({"apple_identity_token":"a.tok"})");
}

TEST(AccountRecords, DeviceListsCompareInOrder) {
    const DeviceSession a = read<DeviceSession>(sessionJson());
    // Differs from a in the id only, which is enough to make a swapped order visible.
    DeviceSession b = a;
    b.id = 42;
    const CodeChannelOption email{QStringLiteral("email"), QStringLiteral("sh****@example.com"), true};
    EXPECT_EQ((DeviceList{{a, b}, {email}}), (DeviceList{{a, b}, {email}}));
    EXPECT_NE((DeviceList{{a, b}, {email}}), (DeviceList{{b, a}, {email}}));
    // Looks up a list built anew, so both the hash and the comparison have to go by content.
    QSet<DeviceList> seen{DeviceList{{a, b}, {email}}};
    EXPECT_TRUE(seen.contains(DeviceList{{a, b}, {email}}));
}
