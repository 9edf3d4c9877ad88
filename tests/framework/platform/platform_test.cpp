#include "framework/platform/app_clock.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/bounded_json.h"
#include "framework/platform/input_limits.h"
#include "framework/platform/instant.h"
#include "framework/platform/key_value_store.h"
#include "tests/support/run_task.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::runTask;

TEST(InstantTest, IsoRoundTripWithMicroseconds) {
    struct Case { const char* in; const char* utc; };
    for (auto c : {Case{"2026-01-31T21:00:00Z", "2026-01-31T21:00:00.000000Z"},
                   Case{"2026-02-01T00:00:00.123456+03:00", "2026-01-31T21:00:00.123456Z"},
                   Case{"2026-02-01T00:00:00.1234567-0130", "2026-02-01T01:30:00.123456Z"},
                   Case{"1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z"}}) {
        auto parsed = fw::Instant::parseIso(c.in);
        ASSERT_TRUE(parsed.has_value()) << c.in;
        EXPECT_EQ(parsed->toIsoUtc(), c.utc) << c.in;
    }
    for (auto bad : {"2026-02-30T00:00:00Z", "2026-01-01", "2026-01-01T25:00:00Z", "x", "2026-01-01T00:00:00+24:00",
                     "2026-01-01T00:00:00Z\n", "2026-01-01T00:00:00+03:00\n", "\n2026-01-01T00:00:00Z"})
        EXPECT_FALSE(fw::Instant::parseIso(bad).has_value()) << bad;
    EXPECT_EQ(fw::Instant::fromMicros(-1).millis(), -1);
}

TEST(AppClockTest, ReplaceableAndRestored) {
    AppClock::set([] { return fw::Instant::fromMillis(1000); });
    EXPECT_EQ(AppClock::now().millis(), 1000);
    AppClock::reset();
    EXPECT_GT(AppClock::now().millis(), 1700000000000LL);
}

TEST(Folders, PrivateAndUnderTheTestRoot) {
    QTemporaryDir root;
    fw::AppFolders::setRootForTests(root.path());
    QString tmp = fw::AppFolders::temporary();
    EXPECT_TRUE(tmp.startsWith(root.path()));
    EXPECT_EQ(QFileInfo(tmp).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_TRUE(fw::AppFolders::support().startsWith(root.path()));
    fw::AppFolders::setRootForTests({});
}

TEST(JsonFileStoreTest, KeepsTypesAndWritesAtomically) {
    QTemporaryDir dir;
    QString path = dir.path() + "/p.json";
    auto store = runTask(fw::JsonFileStore::open(path));
    runTask(store->set("a", true));
    runTask(store->set("b", QString("text")));
    auto again = runTask(fw::JsonFileStore::open(path));
    auto all = again->all();
    EXPECT_EQ(std::get<bool>(all.at("a")), true);
    EXPECT_EQ(std::get<QString>(all.at("b")), "text");
    EXPECT_FALSE(QFileInfo::exists(path + ".tmp"));

    // An unwritable location reaches the writer as a failure.
    auto broken = runTask(fw::JsonFileStore::open(dir.path() + "/missing/dir/p.json"));
    EXPECT_THROW(runTask(broken->set("a", false)), std::runtime_error);
}

TEST(BoundedJson, RefusesTextNestedPastTheLimit) {
    const int limit = fw::limits::kMaxJsonDepth;
    auto arrays = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    auto objects = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += R"({"k":)";
        return s + "0" + std::string(n, '}');
    };
    struct Case {
        std::string text;
        bool parses;
        bool tooDeep;
    };
    const std::vector<Case> cases{
        {arrays(limit), true, false},
        {objects(limit), true, false},
        {arrays(limit + 1), false, true},
        {objects(limit + 1), false, true},
        {"[1, {\"a\": " + arrays(limit) + "}]", false, true},  // depth reached inside a sibling
        {arrays(200000), false, true},
        {"[1,", false, false},
        {"", false, false},
        {"{} x", false, false},  // nothing may follow the value
        {"[1] [2]", false, false},
    };
    for (const auto& c : cases) {
        bool tooDeep = false;
        auto v = fw::parseBoundedJson(c.text, &tooDeep);
        EXPECT_EQ(v.has_value(), c.parses) << c.text.substr(0, 40);
        EXPECT_EQ(tooDeep, c.tooDeep) << c.text.substr(0, 40);
    }
}

TEST(BoundedJson, BuildsTheSameValueAsAPlainParse) {
    const std::string text = R"({"b":[1,-2,3.5,true,null,"x\u00e9"],"a":{"nested":[[],{}],"big":18446744073709551615}})";
    const auto v = fw::parseBoundedJson(text);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, nlohmann::ordered_json::parse(text));
    EXPECT_EQ(v->begin().key(), "b");  // the keys keep their order
}

TEST(JsonFileStoreTest, ADeeplyNestedFileStartsEmpty) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/p.json";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"a": true, "b": )" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}");
    f.close();
    auto store = runTask(fw::JsonFileStore::open(path));
    EXPECT_TRUE(store->all().empty());
}
