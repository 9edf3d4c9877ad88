/*
 * Runs the fixture load checks in English, light, at compact width.
 */
#include "tests/qml/load/fixture_load.h"

namespace qml_support {
INSTANTIATE_TEST_SUITE_P(EnLight800, FixtureLoads, testing::ValuesIn(fixtureLoads({"en", false, 800})),
                         fixtureLoadName);
}  // namespace qml_support
