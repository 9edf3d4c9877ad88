// What a delivered write leaves behind: the record in the entity store, then DebtChanged.
#include "app/core/outbox/application/outbox_providers.h"
#include "tests/support/fake_api/debt_routes.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

TEST(RefresherOutboxSink, PutsReadableRecordsAndSkipsAnUnreadableOneWithALogLine) {
    auto store = std::make_shared<EntityStore>();
    RefresherOutboxSink sink({}, [store] { return store; });
    const json debt = fake_api::createdDebtRecord(json{{"type", "one_time"}, {"title", "Rent"}}, "debt_9");
    // The entry record is built with its debt at hand; the amount sent as the string "5000" must
    // come back as 5000 IQD.
    const json entry =
        fake_api::createdEntryRecord(json{{"kind", "payment"}, {"amount", "5000"}}, "entry_3", "debt_9", &debt);
    QSet<QString> announced;
    auto sub = store->debts.changes([&](const QSet<QString>& ids) { announced += ids; });

    sink.putDebt(debt);
    sink.putEntry(entry);
    ASSERT_TRUE(store->debts["debt_9"]);
    EXPECT_EQ(store->debts["debt_9"]->title, "Rent");
    ASSERT_TRUE(store->entries["entry_3"]);
    EXPECT_EQ(store->entries["entry_3"]->amount, Money(5000, Currency::iqd));
    EXPECT_EQ(announced, QSet<QString>{"debt_9"});

    // Capturing starts after the readable records went in, so the single expected line belongs to
    // the odd one.
    testing_support::LogCapture log;
    json odd = debt;
    // The new id matters: under "debt_9" the lookup below would find the record stored earlier.
    // Apart from the id, only the type differs from the accepted debt.
    odd["id"] = "debt_10";
    odd["type"] = "loan";
    sink.putDebt(odd);
    EXPECT_FALSE(store->debts["debt_10"]);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("[kivora.outbox] sent debt unreadable:")) << log.lines()[0].toStdString();
}
