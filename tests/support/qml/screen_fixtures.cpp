/*
 * Holds one shared fixture list, searched by exact name.
 */
#include "tests/support/qml/screen_fixtures.h"

namespace qml_support {

std::vector<ScreenFixture>& screenFixtures() {
    // Built on first call, so static registrations may run in any order.
    static std::vector<ScreenFixture> all;
    return all;
}

const ScreenFixture* findScreenFixture(const QString& name) {
    for (const auto& f : screenFixtures())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace qml_support
