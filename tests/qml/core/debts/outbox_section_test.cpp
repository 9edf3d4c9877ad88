// The waiting-to-send section on the kit: nothing while no item is kept, one card per kept item acting through
// the section's actions, the amount as a money text, and a waiting card that opens the waiting sheet.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/outbox/application/outbox_items_model.h"
#include "app/core/outbox/application/outbox_list_state.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_task.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Builds a kept payment for account 1 on debt-1. Each call takes a new outbox id, so two payments
// to the same person stay separate items. The status keeps its default, and a test that needs a
// refused item sets it afterwards.
OutboxItem payment(QString name, Currency currency, qint64 amount) {
    OutboxItem i;
    i.id = newOutboxId();
    i.accountId = 1;
    i.kind = OutboxKind::recordEntry;
    i.debtId = QStringLiteral("debt-1");
    i.display = OutboxDisplay{std::move(name), currency, QString("Rent"), amount};
    return i;
}

}  // namespace

// The section is loaded over an empty model and the items are set later, so this also checks that
// it appears when the model changes, not just at load.
TEST(OutboxSection, ShowsOneCardPerKeptItemWithItsAmountAndNothingWhenEmpty) {
    QObject owner;
    QmlHarness harness;
    new FixtureScope(FixtureContext{"en", false, 800, &owner, &harness.engine()});
    OutboxItemsModel model(lookupAppLocalizations(u"en"));
    // Built with null collaborators: this test compares the object's address with what the cards
    // hold and starts no action on it.
    OutboxListState actions(nullptr, lookupAppLocalizations(u"en"), nullptr);
    QQuickItem* section = harness.load(
        kivoraQml("DebtKernel/outbox/OutboxSection.qml"),
        {{"model", QVariant::fromValue<QObject*>(&model)}, {"actions", QVariant::fromValue<QObject*>(&actions)}});
    ASSERT_TRUE(section) << harness.warnings().join("\n").toStdString();
    EXPECT_FALSE(section->isVisible());

    OutboxItem refused = payment("Aram", Currency::usd, 12'550);
    refused.status = OutboxStatus::refused;
    // The order given here is the order of the cards, so index 1 below is the refused dollar item.
    model.setItems({payment("Aram", Currency::iqd, 1000), refused});
    harness.settle();
    EXPECT_TRUE(section->isVisible());
    const QList<QQuickItem*> tiles = findItems(section, "outboxTile");
    ASSERT_EQ(tiles.size(), 2);
    // Each card acts through the section's actions.
    for (QQuickItem* tile : tiles) EXPECT_EQ(tile->property("actions").value<QObject*>(), &actions);
    const QList<QQuickItem*> amounts = findItems(section, "outboxAmount");
    ASSERT_EQ(amounts.size(), 2);
    EXPECT_EQ(amounts[1]->property("currency").toString(), "USD");
    // The amount reaches the card as the number that was put in, 12550, with no scaling on the
    // way. A double holds it exactly, so plain equality works.
    EXPECT_EQ(amounts[1]->property("amount").toDouble(), 12'550);
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

// Uses a bare SheetHost with a spy on it, so a request to open a sheet is recorded and the test
// answers it by hand.
TEST(OutboxSection, AWaitingCardOpensTheWaitingSheetAndARefusedOneDoesNot) {
    QObject owner;
    QmlHarness harness;
    new FixtureScope(FixtureContext{"en", false, 800, &owner, &harness.engine()});
    fw::SheetHost host;
    // The root host is a global pointer to a local object, so it is set back to null before this
    // test ends.
    fw::setRootSheetHost(&host);
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    OutboxItemsModel model(lookupAppLocalizations(u"en"));
    OutboxListState actions(nullptr, lookupAppLocalizations(u"en"), nullptr);
    OutboxItem refused = payment("Aram", Currency::usd, 12'550);
    refused.status = OutboxStatus::refused;
    model.setItems({payment("Aram", Currency::iqd, 1000), refused});
    QQuickItem* section = harness.load(
        kivoraQml("DebtKernel/outbox/OutboxSection.qml"),
        {{"model", QVariant::fromValue<QObject*>(&model)}, {"actions", QVariant::fromValue<QObject*>(&actions)}});
    ASSERT_TRUE(section) << harness.warnings().join("\n").toStdString();
    section->setWidth(600);
    harness.settle();
    const QList<QQuickItem*> tiles = findItems(section, "outboxTile");
    ASSERT_EQ(tiles.size(), 2);
    // The refused card is clicked first, while the count is still zero, so a sheet it opened could
    // not be mistaken for the waiting card's.
    harness.click(tiles[1]);
    harness.settle();
    EXPECT_EQ(opened.count(), 0);
    harness.click(tiles[0]);
    harness.settle();
    ASSERT_EQ(opened.count(), 1);
    // The third argument of the signal holds the sheet's properties. The name inside the message
    // is wrapped in a first-strong isolate (U+2068) and its end mark (U+2069), so a name in
    // another script cannot reorder the sentence around it.
    EXPECT_EQ(opened[0][2].toMap().value("message").toString(),
              lookupAppLocalizations(u"en")->frameTexts().outboxWaitingHint(QString::fromUtf8("\u2068Aram\u2069")));
    // The first argument is the request's id. Dismissing it and then draining the events lets the
    // code waiting on the sheet finish while the section, model and host still exist.
    host.finishDismissed(opened[0][0].toInt());
    testing_support::drainEvents();
    fw::setRootSheetHost(nullptr);
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
