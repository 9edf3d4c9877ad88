/*
 * Checks how a waiting write is worded in a list, which amount its tile shows, and how the list
 * model filters and counts such writes. The first test hands prepared items straight to the
 * wording and amount functions. The second pushes items and a debt filter into the model, then
 * reads its count, count text and roles.
 */
#include "outbox_fixture.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/outbox/application/outbox_items_model.h"
#include "app/core/utils/bidi.h"

#include <QAbstractItemModelTester>

namespace {

// The empty slot before the kind is the debt type, which the new-debt item in the first test fills
// instead.
OutboxItem entryItem(std::optional<QString> debtId, std::optional<qint64> amount, qint64 discount,
                     std::optional<EntryKind> kind = EntryKind::payment,
                     std::optional<QString> title = QString("Rent")) {
    OutboxItem i = makeItem(1, fw::Instant());
    i.debtId = debtId;
    i.display = OutboxDisplay{"Aram", Currency::iqd, title, amount, discount, std::nullopt, kind};
    return i;
}

}  // namespace

TEST(OutboxList, SentencesAndAmounts) {
    auto en = lookupAppLocalizations(u"en");
    const QString t = isolate("Rent");
    OutboxItem debt = makeItem(1, fw::Instant(), OutboxKind::createDebt);
    debt.display = OutboxDisplay{"Aram", Currency::usd, QString("Loan"), 2500, 0, DebtType::oneTime};
    // Amount and discount together pick the wording of a payment: 0 or no amount with a discount
    // of 1000 reads as a discount and the tile shows 1000, while 5000 with 1000 stays a payment
    // that mentions the discount and shows 5000. A charge leaves its discount out of the line.
    struct Case {
        OutboxItem item;
        QString line;
        std::optional<Money> amount;
    } cases[] = {
        {debt, "New debt with " + isolate("Aram"), Money(2500, Currency::usd)},
        {entryItem("d", 5000, 1000, EntryKind::charge), "More debt · " + t, Money(5000, Currency::iqd)},
        {entryItem("d", 0, 1000), "Discount · " + t, Money(1000, Currency::iqd)},
        {entryItem("d", std::nullopt, 1000), "Discount · " + t, Money(1000, Currency::iqd)},
        {entryItem("d", 5000, 1000),
         "Payment · " + t + " · Discount: " + Money(1000, Currency::iqd).display(AppLanguage::en),
         Money(5000, Currency::iqd)},
        {entryItem("d", 5000, 0), "Payment · " + t, Money(5000, Currency::iqd)},
        {entryItem("d", 5000, 0, EntryKind::payment, std::nullopt), "Payment · " + isolate(""),
         Money(5000, Currency::iqd)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outboxLine(*en, c.item), c.line);
        EXPECT_EQ(outboxTileAmount(c.item.display), c.amount) << c.line.toStdString();
    }
    auto ckb = lookupAppLocalizations(u"ckb");
    EXPECT_EQ(outboxLine(*ckb, debt), "قەرزی نوێ لەگەڵ " + isolate("Aram"));
}

TEST(OutboxList, FilterAndErrorLine) {
    auto en = lookupAppLocalizations(u"en");
    OutboxItem newDebt = makeItem(1, fw::Instant(), OutboxKind::createDebt);
    newDebt.debtId.reset();
    OutboxItem a = entryItem("a", 1, 0), b = entryItem("b", 1, 0);
    b.status = OutboxStatus::refused;
    OutboxItemsModel model(en);
    model.setItems({newDebt, a, b});
    EXPECT_EQ(model.count(), 3);  // no filter: new debts too
    EXPECT_EQ(model.countText(), "3");
    // The new debt has no debt id, so a filter drops it along with "a".
    model.setDebtIds(QSet<QString>{"b"});
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(model.data(model.index(0), OutboxItemsModel::ErrorTextRole), "Something went wrong. Please try again.");
    EXPECT_TRUE(model.data(model.index(0), OutboxItemsModel::IsRefusedRole).toBool());
    // An empty message is shown as it is; the general sentence above stands in when there is no
    // message.
    b.errorMessage = QString("");
    EXPECT_EQ(outboxErrorText(*en, b), "");
    // An empty set matches nothing, unlike nullopt, which lifts the filter.
    model.setDebtIds(QSet<QString>{});
    EXPECT_EQ(model.count(), 0);

    // The header's count stops at "9+".
    QList<OutboxItem> many;
    for (int i = 0; i < 12; ++i) many.append(entryItem(QString::number(i), 1, 0));
    model.setDebtIds(std::nullopt);
    model.setItems(many);
    EXPECT_EQ(model.countText(), "9+");
}
