// The maintenance page's button while it checks: the spinner takes the caption's place, and the caption stays its
// name.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <gtest/gtest.h>

using namespace qml_support;

// Runs the same checks on two fixtures, one idle and one checking. The name is read from the
// button's label property and the caption from the item inside it, so the caption can be hidden
// while the name stays.
TEST(MaintenanceScreen, TheRetryButtonShowsTheSpinnerWhileCheckingAndKeepsItsName) {
    for (const char* name : {"MaintenanceScreen", "MaintenanceScreenMessage"}) {  // idle, checking
        QObject owner;
        QmlHarness harness;
        const ScreenFixture* fixture = findScreenFixture(QString::fromLatin1(name));
        ASSERT_NE(fixture, nullptr);
        FixtureContext context{"ckb", true, 800, &owner, &harness.engine()};
        // Not every fixture has a prepare step; where there is one, it runs before the properties
        // are built.
        if (fixture->prepare) fixture->prepare(context);
        ASSERT_NE(harness.load(fixture->url, fixture->properties(context)), nullptr) << name;
        harness.settle();
        const bool checking = std::string(name) == "MaintenanceScreenMessage";
        auto* button = findItem(harness.root(), "blockingPageAction");
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->property("label").toString(), lookupAppLocalizations(u"ckb")->frameTexts().actionRetry())
            << name;
        // The two items swap places: idle shows the caption and no spinner, checking shows the
        // spinner and no caption.
        EXPECT_EQ(findItem(button, "label")->isVisible(), !checking) << name;
        EXPECT_EQ(findItem(button, "loading")->isVisible(), checking) << name;
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
}
