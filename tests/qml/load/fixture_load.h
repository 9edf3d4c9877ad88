#pragma once
// Every screen with a fixture is created and drawn without a single QML warning. A load binary picks one language,
// brightness and width and checks each fixture in it; together the binaries cover both reading directions, both
// brightnesses, compact and desktop (tools/screenshots draws every combination).
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace qml_support {

struct FixtureLook {
    QString language;
    bool dark = false;
    int width = 800;
};

struct FixtureLoad {
    const ScreenFixture* fixture = nullptr;
    FixtureLook look;
};

inline void PrintTo(const FixtureLoad& load, std::ostream* out) {
    *out << (load.fixture->name + " " + load.look.language + (load.look.dark ? " dark " : " light ")).toStdString()
         << load.look.width;
}

// Every registered fixture in the given look.
inline std::vector<FixtureLoad> fixtureLoads(const FixtureLook& look) {
    std::vector<FixtureLoad> loads;
    for (const auto& fixture : screenFixtures()) loads.push_back({&fixture, look});
    return loads;
}

// The test's name is the fixture's, with what a test name cannot hold as "_".
inline std::string fixtureLoadName(const testing::TestParamInfo<FixtureLoad>& info) {
    std::string name = info.param.fixture->name.toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class FixtureLoads : public testing::TestWithParam<FixtureLoad> {};

TEST_P(FixtureLoads, LoadWithoutWarnings) {
    const ScreenFixture& fixture = *GetParam().fixture;
    const FixtureLook& look = GetParam().look;
    QObject owner;  // outlives the screen: fixtures hang their containers and fake models on it
    QmlHarness harness(QSize(look.width, look.width == 800 ? 700 : 800));
    FixtureContext context{look.language, look.dark, look.width, &owner, &harness.engine()};
    if (fixture.prepare) fixture.prepare(context);
    auto* root = harness.load(fixture.url, fixture.properties ? fixture.properties(context) : QVariantMap{});
    harness.settle();
    if (root && fixture.shown) {
        harness.grab();
        fixture.shown(harness);
        harness.settle();
    }
    // A picture still on its way when the engine goes would outlive it.
    harness.waitForImages();
    EXPECT_NE(root, nullptr);
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

TEST(ScreenFixtures, AreRegistered) { ASSERT_FALSE(screenFixtures().empty()); }

}  // namespace qml_support
