#pragma once
// A test over one provider container `c`, with the subscriptions that keep providers alive while it runs. At the
// end the subscriptions go first, then the container, and the events their ends post are delivered before the
// next test starts.
#include "framework/providers/container.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testing_support {

struct ContainerTest : ::testing::Test {
    std::unique_ptr<fw::ProviderContainer> c;
    std::vector<fw::Subscription> watching;

    void TearDown() override {
        watching.clear();
        c.reset();
        drainEvents();
    }
    // Keeps the provider alive, and its value current, until the test ends.
    template <typename P>
    void watch(const P& p) {
        watching.push_back(c->listen(p, [](const auto&, const auto&) {}));
    }
};

}  // namespace testing_support
