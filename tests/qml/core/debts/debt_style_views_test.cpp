// The debt style's views: every chip shows its kind's catalog label in its tone, the section header's count
// badge and action show only when given, and a debt card handed another row shows that row alone.
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/theme/theme_controller.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <gtest/gtest.h>

using namespace qml_support;

// Loads the debt style screen fixture and compares each chip with what the C++ side gives for its
// kind. The expected text and colours come from chipLabel, toneColors and the live theme, not from
// literals, so rewording a label does not break the test, but a chip that no longer follows its
// kind does.
TEST(DebtStyleViews, EveryChipShowsItsCatalogLabelInItsTone) {
    QObject owner;
    // Declared after owner, so the harness and its engine are destroyed first and owner outlives
    // them. The context below holds plain pointers to both.
    QmlHarness harness(QSize(800, 600));
    const ScreenFixture* fixture = findScreenFixture("debt-style");
    ASSERT_TRUE(fixture);
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    QQuickItem* root = harness.load(fixture->url, fixture->properties(context));
    ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
    harness.settle();
    const auto chips = findItems(root, "debtStatusChip");
    // One chip is expected per entry of kDebtStatusKinds, so a new kind needs its chip in the
    // fixture. The check also keeps the loop below from passing on an empty list.
    ASSERT_EQ(chips.size(), int(std::size(kDebtStatusKinds)));
    const auto en = lookupAppLocalizations(u"en");
    const ThemeData& theme = ThemeController::instance().current();
    for (QQuickItem* chip : chips) {
        // The kind crosses QML as a string. Turning it back into the enum must succeed before it
        // is dereferenced for the expected values.
        const auto kind = debtStatusKindFromName(chip->property("kind").toString());
        ASSERT_TRUE(kind);
        EXPECT_EQ(chip->property("label").toString().toStdString(), chipLabel(*en, *kind).toStdString());
        const ToneColors tone = toneColors(theme, chipStyleOf(*kind).tone);
        EXPECT_EQ(chip->property("color").value<QColor>(), tone.background) << nameOf(*kind).toStdString();
        EXPECT_EQ(chip->property("foreground").value<QColor>(), tone.foreground) << nameOf(*kind).toStdString();
        // Strictly greater: a chip exactly as wide as its text fails, since the pill would have no
        // room at its sides.
        EXPECT_GT(chip->width(), findItems(chip, "debtStatusChipLabel").value(0)->width()) << "the label fits its pill";
    }
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

TEST(DebtStyleViews, SectionHeaderShowsTheCountAndTheActionOnlyWhenGiven) {
    QObject owner;
    QmlHarness harness(QSize(800, 200));
    new FixtureScope(FixtureContext{"en", false, 800, &owner, &harness.engine()});
    QQuickItem* header =
        harness.load(kivoraQml("DebtKernel/widgets/HomeSectionHeader.qml"), {{"title", "Recent activity"}});
    ASSERT_TRUE(header) << harness.warnings().join("\n").toStdString();
    header->setWidth(600);
    harness.settle();
    QQuickItem* title = findItem(header, "homeSectionTitle");
    ASSERT_TRUE(title);
    // Both items are created with the header and merely hidden, so the lookups find them before a
    // count or an action is given.
    EXPECT_FALSE(findItem(header, "homeSectionCount")->isVisible());
    EXPECT_FALSE(findItem(header, "homeSectionAction")->isVisible());

    header->setProperty("count", 12);
    harness.settle();
    EXPECT_TRUE(findItem(header, "homeSectionCount")->isVisible());
    EXPECT_EQ(findItem(header, "countBadgeText")->property("text").toString().toStdString(), "\u20669+\u2069");
    EXPECT_FALSE(findItem(header, "homeSectionAction")->isVisible()) << "a label without an action is no button";
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

// A card given another row (as a list hands a reused card its next debt) shows everything of that row and nothing
// left of its last one: title, chips, amount, QR button, deletion notice and due label.
TEST(DebtStyleViews, ACardGivenAnotherRowShowsThatRowOnly) {
    QObject owner;
    QmlHarness harness(QSize(800, 1400));
    const ScreenFixture* fixture = findScreenFixture("debt-cards");
    ASSERT_TRUE(fixture);
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    QQuickItem* root = harness.load(fixture->url, fixture->properties(context));
    ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
    harness.settle();
    const auto cards = findItems(root, "debtListCard");
    // The rotation below needs several cards: with a single one, (0 + 1) % 1 is 0 and the card
    // would get its own row back.
    ASSERT_GE(cards.size(), 6);
    // Boils a card down to one string of what is visible on it, so two cards can be compared
    // whole. The items are looked up afresh on each call, so nothing found before a row change is
    // used after it.
    const auto look = [](QQuickItem* card) {
        QStringList parts;
        const auto shownText = [&](const char* name) {
            const auto items = findItems(card, QString::fromLatin1(name));
            // A missing item and a hidden one both count as "-", since either way the user sees
            // nothing. The dash keeps the part's place in the string.
            return items.isEmpty() || !items[0]->isVisible() ? QStringLiteral("-")
                                                             : items[0]->property("text").toString();
        };
        parts << shownText("debtCardTitle") << shownText("deletionNotice") << shownText("debtCardWhen")
              << shownText("debtCardCaption");
        // Hidden chips are left out, so a chip that stays visible from the last row adds a part
        // and makes the strings differ.
        for (QQuickItem* chip : findItems(card, "debtStatusChip"))
            if (chip->isVisible()) parts << chip->property("kind").toString();
        const auto amount = findItems(card, "debtCardAmount");
        parts << (amount.isEmpty() || !amount[0]->isVisible() ? QStringLiteral("-")
                                                              : amount[0]->property("amount").toString());
        const auto qr = findItems(card, "debt-card-qr");
        parts << (!qr.isEmpty() && qr[0]->isVisible() ? QStringLiteral("qr") : QStringLiteral("no qr"));
        return parts.join(u'|').toStdString();
    };
    std::vector<std::string> before;
    QVariantList rows;
    for (QQuickItem* card : cards) {
        before.push_back(look(card));
        rows << card->property("row");
    }
    // The rows come from the saved list because the cards change during the loop. With six cards,
    // card 0 gets row 1 and card 5 wraps round to row 0; reading card 0's property at that point
    // would give row 1 instead.
    for (int i = 0; i < cards.size(); ++i) cards[i]->setProperty("row", rows[(i + 1) % cards.size()]);
    harness.settle();
    // The card that first held a row is the reference for the card that now holds it.
    for (int i = 0; i < cards.size(); ++i) EXPECT_EQ(look(cards[i]), before[(i + 1) % cards.size()]) << i;
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
