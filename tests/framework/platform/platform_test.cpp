/*
 * Checks instants, the replaceable clock, the app's folders, the key-value file and the bounded
 * JSON reader, often through tables whose failing row is printed. The clock and the folder root
 * are shared by the whole process, so a test that replaces one puts it back at its end. Folder and
 * store tests work in temporary directories of their own, and runTask drives the store's
 * coroutines to their result. The JSON tests build their texts from the limit constants, trying
 * the last size accepted and the first refused, and compare accepted values with nlohmann's plain
 * parse.
 */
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
#include <algorithm>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using testing_support::runTask;

TEST(InstantTest, IsoRoundTripWithMicroseconds) {
    struct Case {
        const char* in;
        const char* utc;
    };
    // Offsets are subtracted to reach UTC: midnight at +03:00 is 21:00 the day before, and at
    // -0130 it is 01:30. A seventh decimal is cut, not rounded: .1234567 gives .123456. The last
    // row is one microsecond before the epoch, where the count is negative.
    for (auto c : {Case{"2026-01-31T21:00:00Z", "2026-01-31T21:00:00.000000Z"},
                   Case{"2026-02-01T00:00:00.123456+03:00", "2026-01-31T21:00:00.123456Z"},
                   Case{"2026-02-01T00:00:00.1234567-0130", "2026-02-01T01:30:00.123456Z"},
                   Case{"1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z"}}) {
        auto parsed = fw::Instant::parseIso(c.in);
        ASSERT_TRUE(parsed.has_value()) << c.in;
        EXPECT_EQ(parsed->toIsoUtc(), c.utc) << c.in;
    }
    // These have a day that does not exist, no time, an hour or offset out of range, or a line
    // break around a valid text. The trailing break matters because a pattern's "$" can match just
    // before it.
    for (auto bad : {"2026-02-30T00:00:00Z", "2026-01-01", "2026-01-01T25:00:00Z", "x", "2026-01-01T00:00:00+24:00",
                     "2026-01-01T00:00:00Z\n", "2026-01-01T00:00:00+03:00\n", "\n2026-01-01T00:00:00Z"})
        EXPECT_FALSE(fw::Instant::parseIso(bad).has_value()) << bad;
    // Milliseconds round down, not towards zero: -1 microsecond lies in millisecond -1, while a
    // plain integer division would give 0.
    EXPECT_EQ(fw::Instant::fromMicros(-1).millis(), -1);
}

TEST(AppClockTest, ReplaceableAndRestored) {
    AppClock::set([] { return fw::Instant::fromMillis(1000); });
    EXPECT_EQ(AppClock::now().millis(), 1000);
    AppClock::reset();
    // The bound is far above the fixed 1000, so it can only pass once the replacement is gone.
    EXPECT_GT(AppClock::now().millis(), 1700000000000LL);
}

TEST(Folders, PrivateAndUnderTheTestRoot) {
    QTemporaryDir root;
    fw::AppFolders::setRootForTests(root.path());
    QString tmp = fw::AppFolders::temporary();
    EXPECT_TRUE(tmp.startsWith(root.path()));
    EXPECT_EQ(QFileInfo(tmp).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
              QFile::Permissions());
    EXPECT_TRUE(fw::AppFolders::support().startsWith(root.path()));
    fw::AppFolders::setRootForTests({});
}

TEST(Folders, ATemporaryFolderSomeoneElseCouldReachIsNeverUsed) {
    // Qt keeps four hex digits, for owner, user, group and other, so this is not an octal mode.
    const auto everyone = QFileDevice::Permissions(0x7777);  // rwx for all (0777)
    const auto group = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                       QFileDevice::ReadGroup | QFileDevice::ExeGroup;  // 0750
    // ASSERT_TRUE returns only from the lambda it stands in. A failed step in a plant is reported,
    // but the case still runs on.
    auto plantFile = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("planted");
    };
    // The plant prepares what already stands at the usual path, and used says whether temporary()
    // should accept it or answer with another folder.
    struct Case {
        const char* name;
        std::function<void(const QString& root, const QString& usual)> plant;
        bool used;
    };
    const std::vector<Case> cases{
        {"nothing there yet", [](const QString&, const QString&) {}, true},
        {"our own private folder",
         [](const QString&, const QString& usual) {
             ASSERT_TRUE(QDir().mkdir(usual, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
         },
         true},
        {"open to everyone",
         [&](const QString&, const QString& usual) {
             ASSERT_TRUE(QDir().mkdir(usual));
             plantFile(usual + "/photo_planted.jpg");
             ASSERT_TRUE(QFile::setPermissions(usual, everyone));
         },
         false},
        {"open to the group",
         [&](const QString&, const QString& usual) {
             ASSERT_TRUE(QDir().mkdir(usual));
             plantFile(usual + "/photo_planted.jpg");
             ASSERT_TRUE(QFile::setPermissions(usual, group));
         },
         false},
        {"a link to a private folder",
         [&](const QString& root, const QString& usual) {
             ASSERT_TRUE(QDir().mkdir(root + "/elsewhere",
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
             plantFile(root + "/elsewhere/photo_planted.jpg");
             ASSERT_TRUE(QFile::link(root + "/elsewhere", usual));
         },
         false},
        {"a link to nothing",
         [](const QString& root, const QString& usual) { ASSERT_TRUE(QFile::link(root + "/missing", usual)); }, false},
        {"a file", [&](const QString&, const QString& usual) { plantFile(usual); }, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir root;
        const QString usual = root.path() + "/tmp";
        // The place is prepared before the root is set, so the first call to temporary() already
        // meets it.
        c.plant(root.path(), usual);
        fw::AppFolders::setRootForTests(root.path());
        const QString tmp = fw::AppFolders::temporary();
        EXPECT_EQ(tmp == usual, c.used) << c.name;
        // Holds for every row: whether the usual folder was taken or replaced, the one handed out
        // must be private.
        EXPECT_EQ(fw::AppFolders::privacyProblem(tmp), std::nullopt) << c.name;
        EXPECT_FALSE(QFile::exists(tmp + "/photo_planted.jpg")) << c.name;
        EXPECT_EQ(fw::AppFolders::temporary(), tmp) << c.name << ": the same folder for the whole run";
        // Creating the usual folder through the dangling link would have made its target.
        EXPECT_FALSE(QFile::exists(root.path() + "/missing")) << c.name;
        fw::AppFolders::setRootForTests({});
    }
}

TEST(Folders, APrivateFolderIsARealFolderOfItsOwnerClosedToOthers) {
    QTemporaryDir root;
    const QString folder = root.filePath("own");
    ASSERT_TRUE(QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const unsigned me = QFileInfo(folder).ownerId();
    // The link leads to a folder that passes by itself, so its refusal shows that the link is
    // judged and not what it points to.
    ASSERT_TRUE(QFile::link(folder, root.filePath("link")));
    struct Case {
        const char* name;
        QString path;
        // Without a value the owner is left to the function's default. With me + 1 the check meets
        // a foreign owner, and no second account is needed.
        std::optional<unsigned> owner;
        bool isPrivate;
    };
    const std::vector<Case> cases{
        {"ours", folder, std::nullopt, true},
        {"ours, named", folder, me, true},
        {"another account's", folder, me + 1, false},
        {"a link to ours", root.filePath("link"), std::nullopt, false},
        {"missing", root.filePath("missing"), std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!fw::AppFolders::privacyProblem(c.path, c.owner).has_value(), c.isPrivate) << c.name;
    // The folder becomes 0701: others still cannot list it, but they could pass through it to a
    // name they know.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ExeOther));
    EXPECT_TRUE(fw::AppFolders::privacyProblem(folder).has_value()) << "one bit for others is one too many";
}

TEST(JsonFileStoreTest, KeepsTypesAndWritesAtomically) {
    QTemporaryDir dir;
    QString path = dir.path() + "/p.json";
    auto store = runTask(fw::JsonFileStore::open(path));
    runTask(store->set("a", true));
    runTask(store->set("b", QString("text")));
    // A second store on the same path, so the values are looked for after a reopening and not in
    // the object that set them.
    auto again = runTask(fw::JsonFileStore::open(path));
    auto all = again->all();
    // std::get throws when the variant holds another type, so a bool that came back as text would
    // fail here.
    EXPECT_EQ(std::get<bool>(all.at("a")), true);
    EXPECT_EQ(std::get<QString>(all.at("b")), "text");
    EXPECT_FALSE(QFileInfo::exists(path + ".tmp"));

    // An unwritable location reaches the writer as a failure.
    auto broken = runTask(fw::JsonFileStore::open(dir.path() + "/missing/dir/p.json"));
    // Opening a path whose folder is missing succeeds; only the write throws.
    EXPECT_THROW(runTask(broken->set("a", false)), std::runtime_error);
}

TEST(BoundedJson, RefusesTextNestedPastTheLimit) {
    const int limit = fw::limits::kMaxJsonDepth;
    // arrays(3) gives "[[[]]]", and objects(2) below gives {"k":{"k":0}}: n counts the brackets,
    // and the innermost 0 adds no level.
    auto arrays = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    auto objects = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += R"({"k":)";
        return s + "0" + std::string(n, '}');
    };
    // The two results are separate because malformed text is refused as well, but must not be
    // reported as too deep.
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
        // Only the start is printed, since the longest text here has 400,000 characters.
        EXPECT_EQ(v.has_value(), c.parses) << c.text.substr(0, 40);
        EXPECT_EQ(tooDeep, c.tooDeep) << c.text.substr(0, 40);
    }
}

TEST(BoundedJson, BuildsTheSameValueAsAPlainParse) {
    const std::string text =
        R"({"b":[1,-2,3.5,true,null,"x\u00e9"],"a":{"nested":[[],{}],"big":18446744073709551615}})";
    const auto v = fw::parseBoundedJson(text);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, nlohmann::ordered_json::parse(text));
    // A map sorted by key would begin with "a".
    EXPECT_EQ(v->begin().key(), "b");  // the keys keep their order
}

namespace {

// One object of `members` numbered keys, each from `first` on, with number values.
std::string wideObject(int members, int first = 0) {
    // Keys count from first and values from 0: wideObject(2, 5) gives {"k5":0,"k6":1}.
    std::string s = "{";
    for (int i = 0; i < members; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(first + i) + "\":" + std::to_string(i);
    return s + "}";
}

// arrayOf(3) gives "[0,0,0]". It adds one more than its argument to the count of values, for the
// list itself.
std::string arrayOf(std::int64_t values) {
    std::string s = "[";
    for (std::int64_t i = 0; i < values; ++i) s += i ? ",0" : "0";
    return s + "]";
}

}  // namespace

TEST(BoundedJson, RefusesObjectsAndTextsPastTheirSize) {
    const int members = fw::limits::kMaxJsonMembers;
    const std::int64_t values = fw::limits::kMaxJsonValues;
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    // The row with the most values adds up to the limit exactly: 1 outer list + 1 object +
    // (members - 1) + 1 inner list + (values - members - 2) = values. Its object stays one below
    // the member limit, so only the count of values is tested.
    const std::vector<Case> cases{
        {"widest object", wideObject(members), true},
        {"one member more", wideObject(members + 1), false},
        {"one member more, nested", R"({"data":[)" + wideObject(members + 1) + "]}", false},
        // Every list and object is a value too: the outer list, the object with its members, the inner list.
        {"most values", "[" + wideObject(members - 1) + "," + arrayOf(values - members - 2) + "]", true},
        {"one value more", "[" + wideObject(members - 1) + "," + arrayOf(values - members - 1) + "]", false},
        {"repeats count once", R"({"a":1,"a":2})", true},
    };
    for (const auto& c : cases) {
        bool overLimit = false;
        const auto v = fw::parseBoundedJson(c.text, &overLimit);
        EXPECT_EQ(v.has_value(), c.parses) << c.name;
        // Every text here is well formed, so a refusal can only come from a limit and the flag
        // must be set.
        EXPECT_EQ(overLimit, !c.parses) << c.name;
    }
}

TEST(BoundedJson, RepeatedKeysKeepTheirFirstPlaceAndLastValue) {
    // Below and above the size where the parse starts hashing the keys.
    const std::string wide = wideObject(40);
    // The first text becomes {"b":3,"a":2}. The third cuts the closing brace of k0 to k39 and
    // appends repeats, so k3 ends as [] in its old fourth place and only k40 is new at the end.
    // The fourth joins pieces without their brackets: its list holds one object and 1000 zeros,
    // and k0 to k39 follow it.
    for (const std::string& text :
         {std::string(R"({"b":1,"a":2,"b":3})"), std::string(R"({"a":{"x":1},"a":[2],"c":null,"a":4})"),
          wide.substr(0, wide.size() - 1) + R"(,"k3":"again","k39":{"k1":1,"k1":2},"k40":0,"k3":[]})",
          // A long list before many members: it moves, whole, each time the members' room grows.
          R"({"list":[)" + wideObject(3) + "," + arrayOf(1000).substr(1) + "," + wide.substr(1)}) {
        const auto v = fw::parseBoundedJson(text);
        ASSERT_TRUE(v.has_value()) << text.substr(0, 40);
        EXPECT_EQ(*v, nlohmann::ordered_json::parse(text)) << text.substr(0, 40);  // order included
    }
}

TEST(BoundedJson, WideObjectsParseInLinearTime) {
    // One object of 10,000 members against ten of 1,000: the same text to read, but a look-up over every member
    // before each insert makes the wide one about ten times the work. Processor time, the least of a few runs.
    auto fastest = [](const std::string& text, int times) {
        // Starts at the largest value so that the first run replaces it. The least of the runs is
        // the one least disturbed by other work.
        std::clock_t best = std::numeric_limits<std::clock_t>::max();
        for (int run = 0; run < 5; ++run) {
            const std::clock_t start = std::clock();
            for (int i = 0; i < times; ++i) EXPECT_TRUE(fw::parseBoundedJson(text).has_value());
            best = std::min(best, std::clock() - start);
        }
        // A run shorter than one tick measures 0; raising it to 1 keeps the ratio from dividing by
        // zero.
        return double(std::max<std::clock_t>(best, 1));
    };
    const double narrow = fastest(wideObject(1000), 10);
    const double wide = fastest(wideObject(10000), 1);
    // Linear work gives a ratio near 1 and a look-up over all members one near 10, so 3 tells them
    // apart with room for noise.
    EXPECT_LT(wide / narrow, 3.0) << "clock ticks: " << narrow << " and " << wide;
}

TEST(JsonFileStoreTest, ADeeplyNestedFileStartsEmpty) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/p.json";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text is valid JSON and "a" comes before the deep part, so an empty store shows that
    // nothing read before the refusal is kept.
    f.write(R"({"a": true, "b": )" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}");
    // Closing writes out what is still buffered, so the store opens the whole file.
    f.close();
    auto store = runTask(fw::JsonFileStore::open(path));
    EXPECT_TRUE(store->all().empty());
}
