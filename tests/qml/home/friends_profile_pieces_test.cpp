// The small friends components and the welcome ring, loaded and drawn without a QML warning.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {
// Loads one component at a time into a fresh harness, passes its inputs as initial properties, and
// reads the result from items found by object name. The two helpers tolerate a missing item: the
// text becomes "<missing>" and visibility false, so an expectation fails readably instead of
// dereferencing null. Each test settles before reading and ends by requiring that QML gave no
// warnings.
QString textOf(QmlHarness& h, const char* name) {
    auto* item = h.find(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}
bool shown(QmlHarness& h, const char* name) {
    auto* item = h.find(QString::fromLatin1(name));
    return item && item->isVisible();
}
}  // namespace

TEST(FriendsPieces, UserNameShowsTheMarkOnlyForABusiness) {
    for (bool business : {false, true}) {
        QmlHarness h;
        // The name carries markup on purpose: it must come through letter for letter, in the
        // business case between the isolate characters U+2068 and U+2069.
        ASSERT_NE(h.load(kivoraQml("People/UserName.qml"), {{"name", "<b>Aram</b>"}, {"business", business}}), nullptr)
            << h.warnings().join("\n").toStdString();
        h.settle();
        // A business's name is isolated so that the mark follows it in either direction.
        EXPECT_EQ(textOf(h, "userNameText"),
                  business ? QStringLiteral("\u2068<b>Aram</b>\u2069") : QStringLiteral("<b>Aram</b>"));
        // Plain text keeps the tags from being detected and rendered as bold.
        EXPECT_EQ(h.find("userNameText")->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_EQ(shown(h, "userNameBusinessMark"), business);
        EXPECT_TRUE(h.warnings().isEmpty()) << h.warnings().join("\n").toStdString();
    }
}

TEST(FriendsPieces, DeletionNoticeOnlyWhileAnAccountIsBeingDeleted) {
    struct Row {
        bool deleted;
        int days;
        bool visible;
        QString text;
    };
    // The harness speaks the app's first language.
    const auto l10n = lookupAppLocalizations(QStringLiteral("ckb"));
    // Nine days gives the counted text and zero the text for today. A deleted account shows
    // nothing even with nine days left, and -1 stands for no deletion under way.
    const Row rows[] = {{false, 9, true, l10n->receiptsTexts().deletingNotice(9)},
                        {false, 0, true, l10n->receiptsTexts().deletingNoticeToday()},
                        {true, 9, false, ""},
                        {false, -1, false, ""}};
    for (const Row& r : rows) {
        QmlHarness h;
        ASSERT_NE(
            h.load(kivoraQml("Friends/DeletionNotice.qml"), {{"isDeleted", r.deleted}, {"deletionDaysLeft", r.days}}),
            nullptr);
        h.settle();
        EXPECT_EQ(shown(h, "deletionNotice"), r.visible) << r.days;
        // The item exists even when hidden, and its text must then be empty too.
        EXPECT_EQ(h.find("deletionNotice")->property("noticeText").toString(), r.text);
        EXPECT_TRUE(h.warnings().isEmpty()) << h.warnings().join("\n").toStdString();
    }
}

TEST(ProfilePieces, WelcomeRingReadsItsDaysAndDraws) {
    QmlHarness h;
    auto* ring = h.load(kivoraQml("Profile/WelcomeRing.qml"),
                        {{"perMille", 400}, {"daysLeft", 12}, {"totalDays", 30}, {"size", 64.0}});
    ASSERT_NE(ring, nullptr) << h.warnings().join("\n").toStdString();
    h.settle();
    auto* arc = ring->findChild<QObject*>(QStringLiteral("welcomeRingArc"));
    ASSERT_NE(arc, nullptr);
    EXPECT_GT(arc->property("strokeColor").value<QColor>().alpha(), 0);
    EXPECT_EQ(textOf(h, "welcomeRingDays"), "12");
    // Grabbing forces a real draw, so warnings raised while painting are caught by the last check.
    EXPECT_FALSE(h.grab().isNull());
    ring->setProperty("perMille", 0);  // nothing left: the track alone
    // Read without settling, because the colour's binding is evaluated as soon as perMille
    // changes.
    EXPECT_EQ(arc->property("strokeColor").value<QColor>().alpha(), 0);
    EXPECT_TRUE(h.warnings().isEmpty()) << h.warnings().join("\n").toStdString();
}
