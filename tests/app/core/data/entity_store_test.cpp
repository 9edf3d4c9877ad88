#include "app/core/data/entity_store.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

namespace {
struct TDebt {
    QString id;
    qint64 version = 0;
    QString status;
    std::optional<QStringList> permissions;
    std::optional<int> installmentsSummary;
    bool operator==(const TDebt&) const = default;
};
struct TEntry {
    QString id;
    qint64 version = 0;
    QString note;
    bool operator==(const TEntry&) const = default;
};
struct TChange {
    QString id;
    int step = 0;
    QString text;
    bool operator==(const TChange&) const = default;
};
struct TFriend {
    qint64 userId = 0;
    QString name;
    bool operator==(const TFriend&) const = default;
};
struct TPlain {
    QString id;
    QString text;
    bool operator==(const TPlain&) const = default;
};
struct Records {
    using Debt = TDebt;
    using Entry = TEntry;
    using ChangeRequest = TChange;
    using Friend = TFriend;
    using Notification = TPlain;
    static QString debtId(const TDebt& d) { return d.id; }
    static QString entryId(const TEntry& e) { return e.id; }
    static QString changeRequestId(const TChange& c) { return c.id; }
    static int changeRequestStep(const TChange& c) { return c.step; }
    static QString friendId(const TFriend& f) { return QString::number(f.userId); }
    static QString notificationId(const TPlain& n) { return n.id; }
};
using Store = BasicEntityStore<Records>;

template <typename T>
std::shared_ptr<const T> make(T v) {
    return std::make_shared<const T>(std::move(v));
}
}  // namespace

TEST(EntityStore, DebtMergeRules) {
    Store store;
    int announcements = 0;
    auto sub = store.debts.changes([&](const QSet<QString>&) { ++announcements; });
    store.debts.put(make(TDebt{"d", 5, "active", QStringList{"edit"}, 3}));
    EXPECT_EQ(announcements, 1);

    // A lower version is ignored and the cached copy comes back.
    auto kept = store.debts.put(make(TDebt{"d", 4, "closed", std::nullopt, std::nullopt}));
    EXPECT_EQ(kept->version, 5);
    EXPECT_EQ(kept->status, "active");
    EXPECT_EQ(announcements, 1);

    // Same version without permissions and summary: those two from the cache, the rest incoming.
    kept = store.debts.put(make(TDebt{"d", 5, "closed", std::nullopt, std::nullopt}));
    EXPECT_EQ(kept->status, "closed");
    EXPECT_EQ(kept->permissions, QStringList{"edit"});
    EXPECT_EQ(kept->installmentsSummary, 3);
    EXPECT_EQ(announcements, 2);

    // A newer copy with its own permissions keeps them; an equal copy announces nothing.
    kept = store.debts.put(make(TDebt{"d", 6, "closed", QStringList{}, 1}));
    EXPECT_EQ(kept->permissions, QStringList{});
    EXPECT_EQ(kept->installmentsSummary, 1);
    store.debts.put(make(TDebt{"d", 6, "closed", QStringList{}, 1}));
    EXPECT_EQ(announcements, 3);
}

TEST(EntityStore, EntriesFriendsAndPlainCaches) {
    Store store;
    store.entries.put(make(TEntry{"e", 3, "a"}));
    EXPECT_EQ(store.entries.put(make(TEntry{"e", 2, "b"}))->note, "a");
    EXPECT_EQ(store.entries.put(make(TEntry{"e", 3, "c"}))->note, "c");  // equal version replaces

    store.friends.put(make(TFriend{12, "Aras"}));
    ASSERT_TRUE(store.friends[QStringLiteral("12")]);
    EXPECT_EQ(store.friends[QStringLiteral("12")]->name, "Aras");

    store.changeRequests.put(make(TChange{"c", 1, "accepted"}));
    EXPECT_EQ(store.changeRequests.put(make(TChange{"c", 0, "late"}))->text, "accepted") << "an earlier step";
    EXPECT_EQ(store.changeRequests.put(make(TChange{"c", 1, "again"}))->text, "again");  // the same step replaces

    store.notifications.put(make(TPlain{"n", "1"}));
    EXPECT_EQ(store.notifications.put(make(TPlain{"n", "0"}))->text, "0");  // no rule: the incoming copy
}

namespace {
const auto testAccount =
    fw::Provider<std::optional<qint64>>("testAccount", [](fw::Ref&) { return std::optional<qint64>(1); });
std::optional<qint64> accountValue = 1;
const auto storeProvider = fw::Provider<std::shared_ptr<Store>>(
    "storeProvider", [](fw::Ref& ref) { return makeEntityStore<Records>(ref); });
}  // namespace

TEST(EntityStore, ANewAccountStartsEmptyAndOldListenersHearNothing) {
    fw::ProviderContainer c({accountIdProvider.overrideWith([](fw::Ref&) { return accountValue; })});
    auto first = c.read(storeProvider);
    first->debts.put(make(TDebt{"d", 1, "a", std::nullopt, std::nullopt}));
    int heard = 0;
    auto sub = first->debts.changes([&](const QSet<QString>&) { ++heard; });

    accountValue = 2;
    c.invalidate(accountIdProvider);
    auto second = c.read(storeProvider);
    EXPECT_NE(first, second);
    EXPECT_FALSE(second->debts[QStringLiteral("d")]);
    first->debts.put(make(TDebt{"d", 2, "b", std::nullopt, std::nullopt}));
    EXPECT_EQ(heard, 0);
}
