// The rules of the person views: the tile's narrow layout on both sides of each threshold, where the business
// mark goes in a sentence, its size, the deletion notice, the avatar's tag and opening a profile.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/features/friends/presentation/user_identity.h"

#include <QObject>
#include <gtest/gtest.h>

// Calls the rules as plain functions with chosen values, without a server, a container or a
// screen. The inputs sit on both sides of a limit, or set two rules against each other to show
// which wins. The date test replaces a zone that friendsLocalDate reads from shared state, so it
// has to clear it before it ends.
TEST(UserIdentity, TheTrailingControlMovesBelowOnlyOnANarrowRowThatAllowsIt) {
    // The first five fields are the inputs in the order userTileLayout takes them; narrow and
    // moves are the expected results.
    struct Case {
        double width;
        double scale;
        bool stack;
        bool trailing;
        bool below;
        bool narrow;
        bool moves;
    };
    // Width 359 is narrow and 360 is not; at width 800 a text scale of 1.2 makes the row narrow
    // and 1.15 does not. The last three rows are narrow but keep the control in place, each for
    // one reason: stacking is off, there is no trailing control, or below is already set.
    const Case cases[] = {
        {359, 1.0, true, true, false, true, true},   {360, 1.0, true, true, false, false, false},
        {800, 1.2, true, true, false, true, true},   {800, 1.15, true, true, false, false, false},
        {300, 1.0, false, true, false, true, false}, {300, 1.0, true, false, false, true, false},
        {300, 1.0, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        const auto layout = userTileLayout(c.width, c.scale, c.stack, c.trailing, c.below);
        EXPECT_EQ(layout.narrow, c.narrow) << c.width << " " << c.scale;
        EXPECT_EQ(layout.trailingBelow, c.moves)
            << c.width << " " << c.scale << " " << c.stack << c.trailing << c.below;
    }
}

TEST(UserIdentity, TheMarkFollowsTheFirstNameIsolatedFirst) {
    // The position is the index just after the name, not its start: five letters from index 0 give
    // 5.
    const QString name = QStringLiteral("Baban");
    EXPECT_EQ(badgedNamePosition(QStringLiteral("Baban and Baban"), name), 5);
    const QString isolated = QStringLiteral("Pay ") + isolate(name) + QStringLiteral(" and Baban");
    // Four characters for "Pay " plus the name with whatever isolate() puts round it, so the mark
    // lands after the closing character and not inside the isolated run.
    EXPECT_EQ(badgedNamePosition(isolated, name), 4 + isolate(name).size());
    // The isolated name wins over an earlier bare one.
    const QString both = QStringLiteral("Baban: ") + isolate(name);
    // The text ends with the isolated name, so the position is its full length; the bare name in
    // front would have given 5.
    EXPECT_EQ(badgedNamePosition(both, name), both.size());
    EXPECT_EQ(badgedNamePosition(QStringLiteral("Nobody here"), name), std::nullopt);
    // An empty name is found at the start of any text, so it has to be ruled out explicitly.
    EXPECT_EQ(badgedNamePosition(QStringLiteral("anything"), QString()), std::nullopt);
}

TEST(UserIdentity, MarkSizeNoticeAndTag) {
    // The mark is 0.95 of the text size: 20 gives 19. Without a first size the second is used, 16
    // giving 15.2, and without either the base is 14.
    EXPECT_DOUBLE_EQ(businessMarkSize(20.0), 19.0);
    EXPECT_DOUBLE_EQ(businessMarkSize(std::nullopt, 16.0), 15.2);
    EXPECT_DOUBLE_EQ(businessMarkSize(std::nullopt), 0.95 * 14);

    const auto en = lookupAppLocalizations(u"en");
    PublicUser p;
    EXPECT_EQ(deletionNoticeText(*en, p), std::nullopt);
    // Zero days is a value of its own, meaning today, and differs from no value, which gives no
    // notice.
    p.deletionDaysLeft = 0;
    EXPECT_EQ(deletionNoticeText(*en, p), en->receiptsTexts().deletingNoticeToday());
    p.deletionDaysLeft = 1;
    EXPECT_EQ(deletionNoticeText(*en, p), "Deleting their account · 1 day left");
    p.deletionDaysLeft = 9;
    EXPECT_EQ(deletionNoticeText(*en, p), "Deleting their account · 9 days left");
    // The nine days are still set here, so this shows that a deleted account wins over the
    // countdown.
    p.isDeleted = true;
    EXPECT_EQ(deletionNoticeText(*en, p), std::nullopt);

    EXPECT_EQ(userAvatarHero(140), "user-avatar-140");
}

TEST(UserIdentity, FriendDatesAreTheLocalDay) {
    // 22:30 UTC is 17:30 in New York on the same day but 07:30 in Tokyo on the next, so one
    // instant gives two dates.
    const auto at = *fw::Instant::parseIso(QStringLiteral("2026-03-01T22:30:00Z"));
    setFriendsDateZoneForTests(QTimeZone(QByteArrayLiteral("America/New_York")));
    EXPECT_EQ(friendsLocalDate(at), QDate(2026, 3, 1));
    setFriendsDateZoneForTests(QTimeZone(QByteArrayLiteral("Asia/Tokyo")));
    EXPECT_EQ(friendsLocalDate(at), QDate(2026, 3, 2));
    // Clears the override, which would otherwise stay at Tokyo for tests that run later in the
    // same process.
    setFriendsDateZoneForTests(std::nullopt);
}
