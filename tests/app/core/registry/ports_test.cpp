// Ports between features: what a needed struct lacks is listed by name, and an unbound port fails by name.
#include "app/core/registry/app_registry.h"

#include <gtest/gtest.h>
#include <stdexcept>

struct NotePorts {
    Port<int(int)> count{"count"};
    Port<QString()> title{"title"};
    Port<void(QString)> open{"open"};
};

struct LoosePorts {
    Port<int()> one{"one"};
};

namespace {
QString failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::logic_error& e) { return QString::fromUtf8(e.what()); }
    return QStringLiteral("no failure");
}

}  // namespace

TEST(Ports, ANeededStructListsWhatIsUnboundUntilEveryPortIsFilled) {
    AppRegistry registry;
    registry.needs<NotePorts>();
    registry.bind<LoosePorts>();  // bound empty but nobody needs it
    EXPECT_EQ(registry.unboundPorts(), QStringList{"NotePorts"});

    registry.bind<NotePorts>().title = [] { return QStringLiteral("Rent"); };
    EXPECT_EQ(registry.unboundPorts(), (QStringList{"NotePorts.count", "NotePorts.open"}));

    NotePorts all;
    all.count = [](int n) { return n + 1; };
    all.title = [] { return QStringLiteral("Car"); };
    all.open = [](QString) {};
    registry.bind(all);
    EXPECT_EQ(registry.unboundPorts(), QStringList());
    EXPECT_EQ(registry.port<NotePorts>().count(2), 3);
    EXPECT_EQ(registry.port<NotePorts>().title(), "Car");
}

TEST(Ports, CallingAnUnboundPortFailsWithItsName) {
    AppRegistry registry;
    const NotePorts& never = registry.port<NotePorts>();
    EXPECT_FALSE(never.count);
    EXPECT_EQ(failureOf([&] { never.count(1); }), "NotePorts.count is not bound");

    NotePorts some;
    some.title = [] { return QStringLiteral("Rent"); };
    registry.bind(some);
    const NotePorts& bound = registry.port<NotePorts>();
    EXPECT_EQ(bound.title(), "Rent");
    EXPECT_EQ(failureOf([&] { bound.open(QStringLiteral("x")); }), "NotePorts.open is not bound");
    // A copy of a port (as a caller keeps across an await) keeps its name.
    const auto copied = bound.count;
    EXPECT_EQ(failureOf([&] { copied(1); }), "NotePorts.count is not bound");
}
