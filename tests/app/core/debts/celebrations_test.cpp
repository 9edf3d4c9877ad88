/*
 * Checks which settled debts earn a celebration and how the ids already celebrated are remembered
 * per account. The fixture runs the real notifier in a container over in-memory preferences: a
 * test plants a stored value, opens the container, marks ids, then compares the provider's state
 * with the stored text. That text is a JSON array, oldest id first. The shouldCelebrate cases need
 * no container, since the clock and the seen ids are passed in.
 */
#include "app/core/debts/application/celebrations.h"
#include "tests/app/features/debts/fake_debt_repositories.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct Celebrations : ::testing::Test {
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    // Must match the 42 in the key that stored() reads; an empty value stands for signed out.
    std::optional<qint64> account = 42;
    std::unique_ptr<fw::ProviderContainer> c;
    // The overrides take prefs and account as they are now, so set both first. Opening again
    // replaces the container, and the ids are read afresh from prefs.
    void open() {
        c = std::make_unique<fw::ProviderContainer>(
            std::vector<fw::Override>{appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
                                      accountIdProvider.overrideWithValue(account)});
    }
    QStringList seen() { return c->read(celebratedDebtsProvider); }
    void mark(const QString& id) {
        c->read(celebratedDebtsProvider.notifier())->markSeen(id);
        // The write has to land before a test looks at stored().
        testing_support::drainEvents();
    }
    std::optional<QString> stored() { return prefs->getString("celebrated_debts_42"); }
};

}  // namespace

TEST_F(Celebrations, TheHundredNewestAreKeptAndAnIdSeenBeforeWritesNothing) {
    QStringList hundred;
    for (int i = 1; i <= 100; ++i) hundred << QStringLiteral("d%1").arg(i);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& id : hundred) list.push_back(id.toStdString());
    testing_support::runTask(prefs->setString("celebrated_debts_42", QString::fromStdString(list.dump())));
    open();
    EXPECT_EQ(seen(), hundred);

    // One id over the limit of 100 pushes out the oldest: d1 goes, d2 becomes first and d101 last.
    mark("d101");
    ASSERT_EQ(seen().size(), 100);
    EXPECT_EQ(seen().first(), "d2");
    EXPECT_EQ(seen().last(), "d101");
    const auto written = nlohmann::ordered_json::parse(stored()->toStdString());
    ASSERT_EQ(written.size(), 100u);
    EXPECT_EQ(written.front(), "d2");
    EXPECT_EQ(written.back(), "d101");

    // This text differs from the list held in memory, so even a write of an unchanged list would
    // show.
    testing_support::runTask(prefs->setString("celebrated_debts_42", "untouched"));
    mark("d50");
    EXPECT_EQ(stored(), "untouched");
}

TEST_F(Celebrations, ADamagedValueReadsEmptyAndIsOverwrittenAndSignedOutNothingIsStored) {
    // Not JSON, not an array, and an array with one element that is no string; the last reads
    // empty as a whole, so d1 is not kept.
    for (const char* damaged : {"not json", "{\"a\":1}", "[\"d1\", 2]"}) {
        testing_support::runTask(prefs->setString("celebrated_debts_42", damaged));
        open();
        EXPECT_TRUE(seen().isEmpty()) << damaged;
    }
    mark("d7");
    EXPECT_EQ(stored(), "[\"d7\"]");

    account.reset();
    // A fresh store, so nothing written while signed in can satisfy or spoil the checks below.
    prefs = std::make_shared<MemoryAppPrefs>();
    open();
    mark("d8");
    EXPECT_EQ(seen(), QStringList{"d8"});
    EXPECT_FALSE(stored());
    EXPECT_FALSE(prefs->getString("celebrated_debts_"));
}

TEST(ShouldCelebrate, AtItsEdges) {
    const fw::Instant now = *fw::Instant::parseIso("2026-03-10T12:00:00Z");
    struct Case {
        const char* what;
        // Negative means settled in the future: -240s gives a settledAt 4 minutes after now.
        std::chrono::seconds settledBeforeNow;
        bool expected;
    };
    // Both limits are inclusive: 604800s (7 days) back passes and 604801s fails; 300s ahead passes
    // and 360s fails.
    const Case cases[] = {
        {"exactly 7 days ago", 604800s, true}, {"7 days and 1 second ago", 604801s, false},
        {"4 minutes ahead", -240s, true},      {"exactly 5 minutes ahead", -300s, true},
        {"6 minutes ahead", -360s, false},     {"just now", 0s, true},
    };
    for (const Case& k : cases) {
        Debt d = debts_test::demoDebt("d1", 3, DebtStatus::settled);
        d.settledAt = now - k.settledBeforeNow;
        EXPECT_EQ(shouldCelebrate(d, now, {}), k.expected) << k.what;
    }
    // Settled a minute ago, this debt would pass with no seen ids, so each check below fails for
    // the one thing it changes.
    Debt d = debts_test::demoDebt("d1", 3, DebtStatus::settled);
    d.settledAt = now - 60s;
    EXPECT_FALSE(shouldCelebrate(d, now, {"d1"})) << "celebrated before";
    Debt deleted = d;
    deleted.deletedAt = now;
    EXPECT_FALSE(shouldCelebrate(deleted, now, {})) << "deleted";
    Debt active = d;
    active.status = DebtStatus::active;
    EXPECT_FALSE(shouldCelebrate(active, now, {})) << "not settled";
    Debt unknown = d;
    unknown.settledAt.reset();
    EXPECT_FALSE(shouldCelebrate(unknown, now, {})) << "no settlement time";
}
