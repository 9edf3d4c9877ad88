/*
 * Runs the fixture load checks in Arabic, light, at desktop width.
 */
#include "tests/qml/load/fixture_load.h"

namespace qml_support {
INSTANTIATE_TEST_SUITE_P(ArLight1280, FixtureLoads, testing::ValuesIn(fixtureLoads({"ar", false, 1280})),
                         fixtureLoadName);
}  // namespace qml_support
