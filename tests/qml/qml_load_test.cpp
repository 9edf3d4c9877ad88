// Every QML file of every module compiles, and every screen with a fixture is created and drawn in each language
// and brightness, compact and desktop, without a single QML warning.
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <gtest/gtest.h>

using namespace qml_support;

TEST(QmlFiles, EveryFileCompiles) {
    auto files = QmlHarness::allQmlFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QUrl& url : files) {
        QmlHarness harness;
        EXPECT_TRUE(harness.compiles(url)) << url.toString().toStdString();
        EXPECT_TRUE(harness.warnings().isEmpty())
            << url.toString().toStdString() << "\n" << harness.warnings().join("\n").toStdString();
    }
}

TEST(QmlFiles, EveryFixtureLoadsWithoutWarnings) {
    ASSERT_FALSE(screenFixtures().empty());
    for (const auto& fixture : screenFixtures()) {
        for (QString language : {"ckb", "ar", "en"}) {
            for (bool dark : {false, true}) {
                for (int width : {800, 1280}) {
                    QObject owner;  // outlives the screen: fixtures hang their containers and fake models on it
                    QmlHarness harness(QSize(width, width == 800 ? 700 : 800));
                    FixtureContext context{language, dark, width, &owner, &harness.engine()};
                    if (fixture.prepare) fixture.prepare(context);
                    auto* root = harness.load(fixture.url, fixture.properties ? fixture.properties(context) : QVariantMap{});
                    harness.settle();
                    std::string where = (fixture.name + " " + language + (dark ? " dark " : " light ")).toStdString() +
                                        std::to_string(width);
                    EXPECT_NE(root, nullptr) << where;
                    EXPECT_TRUE(harness.warnings().isEmpty()) << where << "\n" << harness.warnings().join("\n").toStdString();
                }
            }
        }
    }
}
