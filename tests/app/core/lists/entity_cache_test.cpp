// Entity cache: stores only changes, merges, announces once per write, synchronously.
#include "app/core/lists/entity_cache.h"

#include <gtest/gtest.h>

namespace {
struct Rec {
    QString id;
    int version = 0;
    QString name;
    bool operator==(const Rec&) const = default;
};
using Ptr = std::shared_ptr<const Rec>;
Ptr rec(QString id, int version, QString name = {}) { return std::make_shared<const Rec>(Rec{id, version, name}); }

// Keeps the cached copy when the incoming one is older, as the debts cache does.
EntityCache<Rec>::MergeFn olderLoses() {
    return [](const Ptr& cached, const Ptr& incoming) -> Ptr {
        return incoming->version < cached->version ? cached : nullptr;
    };
}

struct Recorder {
    QList<QSet<QString>> events;
    EntityCacheSubscription sub;
    explicit Recorder(EntityCache<Rec>& cache)
        : sub(cache.changes([this](const QSet<QString>& ids) { events << ids; })) {}
};
}  // namespace

TEST(EntityCache, StoresOnlyDifferentCopiesAndAnnouncesOncePerWrite) {
    EntityCache<Rec> cache([](const Rec& r) { return r.id; });
    Recorder recorder(cache);

    const auto kept = cache.putAll({rec("1", 1), rec("2", 1)});
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(recorder.events, (QList<QSet<QString>>{{"1", "2"}}));
    EXPECT_EQ(cache["1"], kept[0]);

    // An equal copy stores nothing, announces nothing, and comes back as the cached copy (whoever keeps it holds
    // the cache's record, which then stays).
    const Ptr same = rec("1", 1);
    EXPECT_EQ(cache.put(same), kept[0]);
    EXPECT_NE(cache["1"], same);
    EXPECT_EQ(recorder.events.size(), 1);

    EXPECT_EQ(cache["missing"], nullptr);
}

TEST(EntityCache, MergeRuleDecidesTheKeptCopy) {
    EntityCache<Rec> cache([](const Rec& r) { return r.id; }, olderLoses());
    Recorder recorder(cache);
    const Ptr v2 = cache.put(rec("d", 2));
    recorder.events.clear();

    EXPECT_EQ(cache.put(rec("d", 1)), v2);  // older: the cached copy wins, nothing announced
    EXPECT_TRUE(recorder.events.isEmpty());

    // Two copies of one record in one call: the second, merged against the first, announced once.
    const auto kept = cache.putAll({rec("d", 3, "a"), rec("d", 4, "b")});
    EXPECT_EQ(kept[1]->version, 4);
    EXPECT_EQ(cache["d"]->name, "b");
    EXPECT_EQ(recorder.events, (QList<QSet<QString>>{{"d"}}));
}

TEST(EntityCache, AnnouncementsAreSynchronousAndNestedWritesWork) {
    EntityCache<Rec> cache([](const Rec& r) { return r.id; });
    QStringList seen;
    auto first = cache.changes([&](const QSet<QString>& ids) {
        seen << QStringList(ids.begin(), ids.end()).join(',');
        if (ids.contains("a")) cache.put(rec("b", 1));  // writes from inside the handler
    });
    cache.put(rec("a", 1));
    EXPECT_EQ(seen, (QStringList{"a", "b"}));  // both handled before put returned

    first.reset();
    cache.put(rec("c", 1));
    EXPECT_EQ(seen.size(), 2);
}

TEST(EntityCache, DisposeClosesTheStreamButKeepsStoring) {
    EntityCache<Rec> cache([](const Rec& r) { return r.id; });
    Recorder recorder(cache);
    cache.dispose();
    const Ptr r = rec("x", 1);
    EXPECT_EQ(cache.put(r), r);
    EXPECT_EQ(cache["x"], r);
    EXPECT_TRUE(recorder.events.isEmpty());
}
