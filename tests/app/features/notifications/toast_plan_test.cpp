// The desktop poller's pure decisions: the stored watermark, planning, quiet hours, the toast id and payload.
#include "app/features/notifications/domain/toast_plan.h"

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced unchecked, so a literal passed here has to be a readable ISO
// time.
fw::Instant at(const char* iso) { return *fw::Instant::parseIso(QString::fromLatin1(iso)); }

// The type stays "debt_created" whatever the category, so the tests steer planning through the
// category, the id and the time alone.
AppNotification note(const char* id, const char* created,
                     std::optional<NotificationCategory> category = NotificationCategory::debts) {
    AppNotification n;
    n.id = QString::fromLatin1(id);
    n.type = QStringLiteral("debt_created");
    n.category = category;
    n.title = QStringLiteral("Title ") + n.id;
    n.createdAt = at(created);
    return n;
}

// Keeps the list's order, so comparing its result checks the order of the toasts as well as which
// ones were picked.
QStringList idsOf(const QList<AppNotification>& list) {
    QStringList out;
    for (const auto& n : list) out << n.id;
    return out;
}

// The ids form a set, so the order in which a test writes them has no effect on comparisons.
SeenNotifications seenAt(const char* iso, QSet<QString> ids = {}) { return {at(iso), std::move(ids)}; }

}  // namespace

TEST(SeenNotifications, StoredForm) {
    // Each row is checked in both directions. The stored time is in UTC, so 12:00+03:00 becomes
    // 09:00Z, with three fraction digits, or six once there are microseconds. The ids are sorted
    // as text, which puts "10" before "a" and keeps the stored string the same whatever the set's
    // own order.
    struct Case {
        SeenNotifications seen;
        const char* stored;
    } cases[] = {
        {{}, R"({"at":null,"ids":[]})"},
        {seenAt("2026-02-01T12:00:00+03:00", {"b", "a", "10"}),
         R"({"at":"2026-02-01T09:00:00.000Z","ids":["10","a","b"]})"},
        {seenAt("2026-02-01T09:00:00.123Z"), R"({"at":"2026-02-01T09:00:00.123Z","ids":[]})"},
        {seenAt("2026-02-01T09:00:00.123456Z"), R"({"at":"2026-02-01T09:00:00.123456Z","ids":[]})"},
        {seenAt("2026-02-01T09:00:00.000001Z"), R"({"at":"2026-02-01T09:00:00.000001Z","ids":[]})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.seen.toStored(), QString::fromUtf8(c.stored));
        // Reading back must give an equal value, so two instants are equal when they name the same
        // moment, even if one was written with another zone.
        EXPECT_EQ(SeenNotifications::fromStored(QString::fromUtf8(c.stored)), c.seen) << c.stored;
    }
}

TEST(SeenNotifications, TolerantReading) {
    const SeenNotifications empty;
    // Broken text, valid JSON of the wrong shape and an object without its keys all read as the
    // empty state. The next plan then takes a new baseline instead of failing.
    for (const char* text :
         {"", "not json", "[1,2]", "\"text\"", "42", "null", R"({"at":"yesterday","ids":null})", "{}"})
        EXPECT_EQ(SeenNotifications::fromStored(QString::fromUtf8(text)), empty) << text;
    // Nothing stored at all reads the same as unreadable text.
    EXPECT_EQ(SeenNotifications::fromStored(std::nullopt), empty);
    // Another zone, no fraction; ids of any kind turn into their text.
    const auto read =
        SeenNotifications::fromStored(QStringLiteral(R"({"ids":[7,"x",true],"at":"2026-02-01T12:00+03:00"})"));
    EXPECT_EQ(read.at, at("2026-02-01T09:00:00Z"));
    EXPECT_EQ(read.ids, (QSet<QString>{"7", "x", "true"}));
    // An unreadable "at" keeps the ids.
    EXPECT_EQ(SeenNotifications::fromStored(QStringLiteral(R"({"at":5,"ids":["a"]})")).ids, QSet<QString>{"a"});
}

TEST(SeenNotifications, IsNewAndAfter) {
    // A notification is new when it is later than the watermark, or at exactly its instant with an
    // id not yet listed. The ids are needed because several notifications can share one instant.
    const SeenNotifications seen = seenAt("2026-02-01T09:00:00Z", {"a"});
    EXPECT_FALSE(SeenNotifications{}.isNew(note("x", "2030-01-01T00:00:00Z"))) << "no baseline: nothing is new";
    EXPECT_TRUE(seen.isNew(note("b", "2026-02-01T09:00:00Z")));
    EXPECT_FALSE(seen.isNew(note("a", "2026-02-01T09:00:00Z")));
    // The listed ids count only at the watermark's own instant: "a" one microsecond later is new
    // again.
    EXPECT_TRUE(seen.isNew(note("a", "2026-02-01T09:00:00.000001Z")));
    EXPECT_FALSE(seen.isNew(note("c", "2026-02-01T08:59:59Z")));

    EXPECT_EQ(SeenNotifications{}.after({}), SeenNotifications{});
    // An empty page leaves both the instant and the ids as they were.
    EXPECT_EQ(seen.after({}), seen);
    // Nothing newer: the old ids stay beside those at the same instant.
    EXPECT_EQ(seen.after({note("b", "2026-02-01T09:00:00Z"), note("old", "2026-01-01T00:00:00Z")}),
              seenAt("2026-02-01T09:00:00Z", {"a", "b"}));
    // Newer: only the newest instant's ids.
    EXPECT_EQ(seen.after({note("c", "2026-02-01T10:00:00Z"), note("d", "2026-02-01T10:00:00Z"),
                          note("e", "2026-02-01T09:30:00Z")}),
              seenAt("2026-02-01T10:00:00Z", {"c", "d"}));
}

TEST(PlanToasts, BaselineFirstThenOnlyTheNew) {
    const NotificationSettings settings;
    // The newest, "3" at 09:05, sits in the middle, so the baseline must come from comparing times
    // and not from the first or last entry.
    const QList<AppNotification> five{note("1", "2026-02-01T09:00:00Z"), note("2", "2026-02-01T09:01:00Z"),
                                      note("3", "2026-02-01T09:05:00Z"), note("4", "2026-02-01T08:00:00Z"),
                                      note("5", "2026-02-01T09:02:00Z")};
    // With no watermark yet, all five are taken as already known: none is shown, and the newest
    // instant with its id becomes the baseline.
    ToastPlan plan = planToasts(five, QTime(12, 0), {}, settings);
    EXPECT_TRUE(plan.toasts.isEmpty());
    EXPECT_EQ(plan.seen, seenAt("2026-02-01T09:05:00Z", {"3"}));
    // An empty first page sets no baseline.
    EXPECT_EQ(planToasts({}, QTime(12, 0), {}, settings).seen, SeenNotifications{});

    // Two at the watermark's instant, one of them dealt with.
    plan = planToasts({note("3", "2026-02-01T09:05:00Z"), note("6", "2026-02-01T09:05:00Z")}, QTime(12, 0), plan.seen,
                      settings);
    // "3" is already listed at 09:05 and is dropped, while "6" shares that instant but is
    // unlisted, so it is shown. Both ids must then be kept, or one of them would be new again on
    // the next poll.
    EXPECT_EQ(idsOf(plan.toasts), QStringList{"6"});
    EXPECT_EQ(plan.seen, seenAt("2026-02-01T09:05:00Z", {"3", "6"}));
}

TEST(PlanToasts, AtMostTheThreeNewestOldestFirst) {
    QList<AppNotification> seven;
    // Built newest first, with each id equal to its minute. The temporary byte arrays live until
    // the end of the statement and note() copies their text, so no pointer outlasts its buffer.
    for (int i = 7; i >= 1; --i)
        seven << note(QByteArray::number(i).constData(),
                      QByteArray("2026-02-01T10:0" + QByteArray::number(i) + ":00Z").constData());
    const ToastPlan plan = planToasts(seven, QTime(12, 0), seenAt("2026-02-01T09:00:00Z"), NotificationSettings{});
    // The limit keeps 7, 6 and 5, which are then shown in time order.
    EXPECT_EQ(idsOf(plan.toasts), (QStringList{"5", "6", "7"}));
    // The watermark moves to 10:07, so 1 to 4, left out by the limit, are not offered at a later
    // poll.
    EXPECT_EQ(plan.seen, seenAt("2026-02-01T10:07:00Z", {"7"}));
}

TEST(PlanToasts, UnwantedCategoriesAreSkippedForGood) {
    NotificationSettings settings;
    // All four switches are off, yet only debts and friends are held back: account, summaries and
    // a notification without a category still come through.
    settings.push = {{"debts", false}, {"friends", false}, {"account", false}, {"summaries", false}};
    const QList<AppNotification> fresh{note("debt", "2026-02-01T10:00:00Z", NotificationCategory::debts),
                                       note("account", "2026-02-01T10:01:00Z", NotificationCategory::account),
                                       note("summary", "2026-02-01T10:02:00Z", NotificationCategory::summaries),
                                       note("none", "2026-02-01T10:03:00Z", std::nullopt),
                                       note("friend", "2026-02-01T10:04:00Z", NotificationCategory::friends)};
    const ToastPlan plan = planToasts(fresh, QTime(12, 0), seenAt("2026-02-01T09:00:00Z"), settings);
    EXPECT_EQ(idsOf(plan.toasts), (QStringList{"account", "summary", "none"})) << "the three newest of the wanted";
    // The newest is the skipped "friend" at 10:04 and the watermark still moves to it, so turning
    // the category on later does not bring it up.
    EXPECT_EQ(plan.seen, seenAt("2026-02-01T10:04:00Z", {"friend"})) << "past the skipped ones too";
}

TEST(PlanToasts, QuietHoursHoldBackWithoutMovingTheWatermark) {
    NotificationSettings settings;
    // The window runs over midnight, so both 23:30 and 07:59 fall inside it.
    settings.quietHours = {true, QStringLiteral("22:00"), QStringLiteral("08:00")};
    const SeenNotifications seen = seenAt("2026-02-01T09:00:00Z");
    const QList<AppNotification> fresh{note("a", "2026-02-01T20:00:00Z"), note("b", "2026-02-02T04:00:00Z")};
    for (const QTime quiet : {QTime(23, 30), QTime(7, 59)}) {
        const ToastPlan plan = planToasts(fresh, quiet, seen, settings);
        EXPECT_TRUE(plan.toasts.isEmpty());
        // The unchanged watermark is what keeps the two notifications new, so they appear once the
        // window ends at 08:00.
        EXPECT_EQ(plan.seen, seen);
    }
    EXPECT_EQ(idsOf(planToasts(fresh, QTime(8, 0), seen, settings).toasts), (QStringList{"a", "b"}));
    // A baseline is taken even in quiet hours.
    EXPECT_EQ(planToasts(fresh, QTime(23, 30), {}, settings).seen, seenAt("2026-02-02T04:00:00Z", {"b"}));
}

TEST(QuietHours, Table) {
    // The start is inside the window and the end is outside it. A start later than the end wraps
    // past midnight, while equal times make an empty window. A time without readable minutes turns
    // quiet hours off. Anything after the minutes is ignored, so "10:00:59" counts as 10:00, and
    // single digits are fine: "9:5" is 09:05, which puts 09:07 before 9:10.
    struct Case {
        bool enabled;
        const char* start;
        const char* end;
        QTime now;
        bool quiet;
    } cases[] = {
        {true, "22:00", "08:00", QTime(23, 30), true},      {true, "22:00", "08:00", QTime(7, 59, 59), true},
        {true, "22:00", "08:00", QTime(8, 0), false},       {true, "22:00", "08:00", QTime(22, 0), true},
        {true, "22:00", "08:00", QTime(21, 59, 59), false}, {true, "09:00", "17:00", QTime(9, 0), true},
        {true, "09:00", "17:00", QTime(17, 0), false},      {true, "09:00", "17:00", QTime(8, 59), false},
        {false, "09:00", "17:00", QTime(12, 0), false},     {true, "10:00", "10:00", QTime(10, 0), false},
        {true, "10", "12:00", QTime(11, 0), false},         {true, "aa:00", "12:00", QTime(11, 0), false},
        {true, "10:xx", "12:00", QTime(11, 0), false},      {true, "", "12:00", QTime(11, 0), false},
        {true, "10:00:59", "12:00:00", QTime(11, 0), true}, {true, "9:5", "9:10", QTime(9, 7), true},
        {true, "25:00", "08:00", QTime(23, 0), false},  // 1500 minutes: past every clock time, only the end counts
        {true, "25:00", "08:00", QTime(7, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inQuietHours({c.enabled, QString::fromLatin1(c.start), QString::fromLatin1(c.end)}, c.now), c.quiet)
            << c.start << "-" << c.end << " at " << c.now.toString().toStdString();
}

TEST(ToastIdentity, IdIsStable31BitsAndPayloadKeepsItsKeys) {
    EXPECT_EQ(toastIdFor(QStringLiteral("ntf1")), toastIdFor(QStringLiteral("ntf1")));
    EXPECT_NE(toastIdFor(QStringLiteral("ntf1")), toastIdFor(QStringLiteral("ntf2")));
    // FNV-1a of "a" is 0xE40C292C; its low 31 bits.
    EXPECT_EQ(toastIdFor(QStringLiteral("a")), 0x640C292C);
    // With no characters to mix in, the result is the hash's starting value with its top bit
    // cleared.
    EXPECT_EQ(toastIdFor(QString()), int(2166136261u & 0x7fffffffu));
    // Clearing the top bit keeps the id from turning negative as an int, for non-ASCII text too.
    for (const char* id : {"x", "ntf_new1", "کوردی", "0123456789abcdef"})
        EXPECT_GE(toastIdFor(QString::fromUtf8(id)), 0);

    // The payload is compared as exact text, so key order counts. A quote in the id is escaped,
    // and a missing route stays as an explicit null.
    EXPECT_EQ(toastPayload(QStringLiteral("n1"), QStringLiteral("debt/d1")), R"({"id":"n1","route":"debt/d1"})");
    EXPECT_EQ(toastPayload(QStringLiteral("n\"2"), std::nullopt), R"({"id":"n\"2","route":null})");
}
