/*
 * Runs the fixture load checks in Kurdish, dark, at compact width.
 */
#include "tests/qml/load/fixture_load.h"

namespace qml_support {
INSTANTIATE_TEST_SUITE_P(CkbDark800, FixtureLoads, testing::ValuesIn(fixtureLoads({"ckb", true, 800})),
                         fixtureLoadName);
}  // namespace qml_support
