// The debt records in the account's entity store: keys and the version rule on the real records.
#include "app/core/data/debt_entity_store.h"
#include "tests/app/features/debts/record_fixtures.h"

#include <gtest/gtest.h>

using namespace debts_test;

TEST(DebtEntityStore, KeepsTheNewestDebtAndKeysFriendsByUserId) {
    EntityStore store;
    auto debt = std::make_shared<Debt>(decode<Debt>(fixture("debt_full")));
    store.debts.put(debt);
    auto older = std::make_shared<Debt>(*debt);
    // put() returns the copy the store holds afterwards. The changed title shows which one won:
    // with the version one lower, it must still be the cached title.
    older->version -= 1;
    older->title = QStringLiteral("Old title");
    EXPECT_EQ(store.debts.put(older)->title, debt->title) << "a lower version keeps the cached copy";
    auto newer = std::make_shared<Debt>(*debt);
    newer->version += 1;
    // The higher version wins, yet its missing permissions are filled in from the cached copy.
    newer->permissions.reset();
    EXPECT_EQ(store.debts.put(newer)->permissions, debt->permissions) << "a copy without permissions keeps them";

    Friend f;
    // The numeric user id 41 becomes the text key "41".
    f.person.id = 41;
    EXPECT_EQ(DebtEntityTraits::friendId(f), "41");
    store.dispose();
}

TEST(DebtEntityStore, AChangeRequestNeverGoesBackToAnEarlierStatus) {
    using S = ChangeStatus;
    // Pending gives way to accepted, and accepted to failed, but none of them goes back. An equal
    // status takes the incoming copy.
    const struct {
        S cached, incoming, kept;
    } cases[] = {
        {S::accepted, S::pending, S::accepted}, {S::rejected, S::pending, S::rejected},
        {S::failed, S::accepted, S::failed},    {S::pending, S::accepted, S::accepted},
        {S::accepted, S::failed, S::failed},    {S::pending, S::pending, S::pending},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE((enumText(k.cached) + " then " + enumText(k.incoming)).toStdString());
        // A new store for each row, since every row uses the same request id and would otherwise
        // meet the previous row's copy.
        EntityStore store;
        auto request = std::make_shared<ChangeRequest>(decode<ChangeRequest>(fixture("change_request")));
        request->status = k.cached;
        store.changeRequests.put(request);
        auto next = std::make_shared<ChangeRequest>(*request);
        next->status = k.incoming;
        // Marks the incoming copy, as the status alone cannot tell which one was kept when both
        // are pending.
        next->reason = QStringLiteral("incoming");
        const auto kept = store.changeRequests.put(next);
        EXPECT_EQ(kept->status, k.kept);
        EXPECT_EQ(kept->reason == next->reason, k.kept == k.incoming);
        store.dispose();
    }
}
