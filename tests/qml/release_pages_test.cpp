// The maintenance page's button while it checks: the turning mark takes the icon's place and the label stays.
#include "app/core/l10n/app_localizations_lookup.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <gtest/gtest.h>

using namespace qml_support;

// Runs the same checks over two screen fixtures, each loaded into its own harness. In both, the
// button's label must be visible with the retry text in Kurdish (ckb); the busy mark must be
// visible just for MaintenanceScreenMessage.
TEST(MaintenanceScreen, TheRetryButtonKeepsItsLabelWhileChecking) {
    for (const char* name : {"MaintenanceScreen", "MaintenanceScreenMessage"}) {  // idle, checking
        QObject owner;
        QmlHarness harness;
        const ScreenFixture* fixture = findScreenFixture(QString::fromLatin1(name));
        ASSERT_NE(fixture, nullptr);
        FixtureContext context{"ckb", true, 800, &owner, &harness.engine()};
        if (fixture->prepare) fixture->prepare(context);
        ASSERT_NE(harness.load(fixture->url, fixture->properties(context)), nullptr) << name;
        harness.settle();
        const bool checking = std::string(name) == "MaintenanceScreenMessage";
        auto* label = findItem(harness.root(), "pageButtonLabel");
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->isVisible()) << name;
        EXPECT_EQ(label->property("text").toString(), lookupAppLocalizations(u"ckb")->actionRetry()) << name;
        auto* busy = findItem(harness.root(), "pageButtonBusy");
        // A busy item that does not exist counts the same as a hidden one, so the idle page may
        // leave it out altogether.
        EXPECT_EQ(busy != nullptr && busy->isVisible(), checking) << name;
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
}
