// How long what a build uses lives: a build suspended when its provider goes, family members nobody uses.
#include "framework/providers/providers.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>
#include <set>

using testing_support::drainEvents;

namespace {

// A capture that reports where it was destroyed, so a build can tell (by address only) whether the closure it
// runs in went away while it was suspended.
std::set<const void*>& destroyedProbes() {
    static std::set<const void*> s;
    return s;
}
struct Probe {
    Probe() = default;
    Probe(const Probe&) {}
    ~Probe() { destroyedProbes().insert(this); }
};

struct Run {
    fw::Completer<int> gate;
    bool resumed = false;
    bool closureGoneWhileSuspended = false;
    QString key;
};
Run& run() {
    static Run r;
    return r;
}

// The body every probed build shares: note the capture's address, wait, then look (without touching it).
QCoro::Task<int> probed(const Probe* capture, const QString* key) {
    destroyedProbes().erase(capture);
    auto gate = run().gate;
    const int v = co_await gate.wait();
    run().resumed = true;
    run().closureGoneWhileSuspended = destroyedProbes().count(capture) > 0;
    if (!run().closureGoneWhileSuspended && key) run().key = *key;
    co_return v;
}

const auto probedProvider = fw::AsyncProvider<int>(
    "probedProvider", [probe = Probe()](fw::Ref&) -> QCoro::Task<int> { co_return co_await probed(&probe, nullptr); },
    fw::Lifetime::WhileWatched);
const auto plainProvider = fw::AsyncProvider<int>(
    "plainProvider", [](fw::Ref&) -> QCoro::Task<int> { co_return 0; }, fw::Lifetime::WhileWatched);
const auto probedFamily = fw::AsyncFamily<QString, int>(
    "probedFamily",
    [probe = Probe()](fw::Ref&, const QString& key) -> QCoro::Task<int> { co_return co_await probed(&probe, &key); },
    fw::Lifetime::WhileWatched);
const auto plainFamily = fw::AsyncFamily<QString, int>(
    "plainFamily", [](fw::Ref&, const QString&) -> QCoro::Task<int> { co_return 0; }, fw::Lifetime::WhileWatched);

const auto keptFamily = fw::ProviderFamily<int, int>(
    "keptFamily", [](fw::Ref&, const int& k) { return k * 2; }, fw::Lifetime::Kept);

}  // namespace

TEST(ProviderLifetimes, ABuildSuspendedWhenItsProviderIsDisposedKeepsItsClosure) {
    struct Case {
        const char* what;
        std::vector<fw::Override> overrides;
        const fw::AsyncProvider<int>& provider;
        QString key;  // what a family member's build still reads after the wait
    };
    const Case cases[] = {
        {"provider", {}, probedProvider, {}},
        {"override",
         {plainProvider.overrideWith(
             [probe = Probe()](fw::Ref&) -> QCoro::Task<int> { co_return co_await probed(&probe, nullptr); })},
         plainProvider,
         {}},
        {"family member", {}, probedFamily("k1"), "k1"},
        {"family override",
         {plainFamily.overrideWith([probe = Probe()](fw::Ref&, const QString& key) -> QCoro::Task<int> {
             co_return co_await probed(&probe, &key);
         })},
         plainFamily("k2"),
         "k2"},
    };
    for (const auto& c : cases) {
        run() = {};
        {
            fw::ProviderContainer container(c.overrides);
            {
                auto watching = container.listen(c.provider, [](const auto&, const auto&) {});
                EXPECT_TRUE(container.read(c.provider).isLoading()) << c.what;
            }
            drainEvents();  // nothing watches: disposed while the build waits
            EXPECT_FALSE(container.exists(c.provider)) << c.what;
            run().gate.complete(5);
            drainEvents();
        }
        EXPECT_TRUE(run().resumed) << c.what;
        EXPECT_FALSE(run().closureGoneWhileSuspended) << c.what;
        EXPECT_EQ(run().key, c.key) << c.what;
    }
}

TEST(ProviderLifetimes, FamilyMembersGoWhenNoContainerUsesThem) {
    {
        fw::ProviderContainer a;
        fw::ProviderContainer b;
        auto inA = a.listen(plainFamily("x"), [](const auto&, const auto&) {});
        auto inB = b.listen(plainFamily("x"), [](const auto&, const auto&) {});
        inA = {};
        drainEvents();
        EXPECT_NE(plainFamily.find("x"), nullptr);  // b still watches it
        inB = {};
        drainEvents();
        EXPECT_EQ(plainFamily.find("x"), nullptr);

        // Looking for a member never makes one; a Kept member stays with its container.
        EXPECT_EQ(keptFamily.find(4), nullptr);
        EXPECT_EQ(a.read(keptFamily(4)), 8);
        drainEvents();
        EXPECT_NE(keptFamily.find(4), nullptr);
    }
    EXPECT_EQ(keptFamily.find(4), nullptr);
}
