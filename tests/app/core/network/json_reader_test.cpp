/*
 * Reads small JSON documents through JsonReader and checks the values or, where decoding has to
 * fail, the path in the DecodeError. Nested readers extend that path, so a fault deep inside is
 * named from the root $. Besides plain values the tests cover words mapped to an enum through a
 * table, and dates and instants.
 */
#include "app/core/network/json_reader.h"

#include <array>
#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

namespace {

enum class Kind { a, b, fallback };
constexpr std::array<std::pair<const char*, Kind>, 2> kKinds{{{"a", Kind::a}, {"b", Kind::b}}};

// Runs f and returns the path of its DecodeError, or "no failure" if it ends normally, so an
// unexpected success shows up as a wrong path.
template <typename F>
QString failurePath(F f) {
    try {
        f();
    } catch (const DecodeError& e) { return e.path(); }
    return QStringLiteral("no failure");
}

TEST(JsonReaderTest, StrictTypesAndPaths) {
    const json j =
        json::parse(R"({"t":"x","n":null,"f":true,"s":"true","w":2.0,"neg":-2.0,"part":12.75,"half":-0.5,"big":1e19,
        "u":18446744073709551615,"i":9223372036854775807,"o":{"k":[{"x":1},{"x":"no"}]}})");
    JsonReader r(j);
    EXPECT_EQ(r.text("t"), "x");
    EXPECT_EQ(r.optText("n"), std::nullopt);  // null is absent
    EXPECT_EQ(r.optText("missing"), std::nullopt);
    EXPECT_TRUE(r.flag("f"));
    // A fraction of zero still makes a whole number: 2.0 reads as 2.
    EXPECT_EQ(r.whole("w"), 2);
    EXPECT_EQ(r.whole("neg"), -2);
    EXPECT_EQ(r.whole("i"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(failurePath([&] { r.flag("s"); }), "$.s");         // the text "true" is not a flag
    EXPECT_EQ(failurePath([&] { r.text("f"); }), "$.f");         // no fallback on a wrong type
    EXPECT_EQ(failurePath([&] { r.text("n"); }), "$.n");         // required and null
    EXPECT_EQ(failurePath([&] { r.whole("part"); }), "$.part");  // a fraction is no whole number
    EXPECT_EQ(failurePath([&] { r.whole("half"); }), "$.half");
    EXPECT_EQ(failurePath([&] { r.whole("big"); }), "$.big");  // does not fit 64 bits
    EXPECT_EQ(failurePath([&] { r.whole("u"); }), "$.u");
    // The index counts from 0, so k[1] is the second element, whose x holds a text.
    EXPECT_EQ(failurePath([&] { r.object("o").objects("k", [](const JsonReader& e) { return e.whole("x"); }); }),
              "$.o.k[1].x");
}

TEST(JsonReaderTest, WordsStateAbsentAndUnknownSeparately) {
    const json j = json::parse(R"({"k":"b","u":"zzz"})");
    JsonReader r(j);
    // The third argument decides for a missing key, the fourth for an unknown word: Fail{} throws,
    // an enum value is returned.
    EXPECT_EQ(r.word<Kind>("k", kKinds, Fail{}, Fail{}), Kind::b);
    EXPECT_EQ(r.word<Kind>("u", kKinds, Fail{}, Kind::fallback), Kind::fallback);
    EXPECT_EQ(r.word<Kind>("missing", kKinds, Kind::a, Fail{}), Kind::a);
    EXPECT_EQ(failurePath([&] { r.word<Kind>("u", kKinds, Kind::a, Fail{}); }), "$.u");
    EXPECT_EQ(failurePath([&] { r.word<Kind>("missing", kKinds, Fail{}, Kind::a); }), "$.missing");
    EXPECT_EQ(r.optWord<Kind>("u", kKinds, true), std::nullopt);
    EXPECT_EQ(failurePath([&] { r.optWord<Kind>("u", kKinds, false); }), "$.u");
    EXPECT_STREQ(wireWord(Kind::b, kKinds), "b");
}

TEST(JsonReaderTest, DatesAndInstants) {
    const json j = json::parse(R"({"d":"2026-02-28","bad":"2026-02-30","t":"2026-01-31T21:00:00.123456Z","x":"soon"})");
    JsonReader r(j);
    EXPECT_EQ(r.date("d"), QDate(2026, 2, 28));
    EXPECT_EQ(failurePath([&] { r.date("bad"); }), "$.bad");
    // All six decimals must survive; milliseconds alone would give 123000.
    EXPECT_EQ(r.instant("t").micros() % 1000000, 123456);
    EXPECT_EQ(failurePath([&] { r.instant("x"); }), "$.x");
}

}  // namespace
