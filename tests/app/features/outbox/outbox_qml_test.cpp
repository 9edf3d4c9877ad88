/*
 * Loads the real outbox section from its QML resource and drives it through two properties, the
 * items model and the actions object. The section must stay hidden while the model is empty, then
 * show one tile per item, each tied to those same actions.
 */
#include "outbox_fixture.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/features/outbox/application/outbox_items_model.h"
#include "app/features/outbox/application/outbox_list_state.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {
// Walks the visual children, because items made by a view or repeater need not be QObject children
// that findChildren() would reach.
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
    if (item->objectName() == name) found.append(item);
    for (QQuickItem* child : item->childItems()) collect(child, name, found);
}
QList<QQuickItem*> itemsNamed(QObject* root, const QString& name) {
    QList<QQuickItem*> found;
    collect(qobject_cast<QQuickItem*>(root), name, found);
    return found;
}
}  // namespace

TEST(OutboxQml, TheSectionShowsOneCardPerKeptItemAndNothingWhenEmpty) {
    QQmlEngine engine;
    QList<QQmlError> warnings;
    // Binding errors only show up as warnings and do not stop the component, so they are gathered
    // here and reported as failures at the end.
    QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& w) { warnings += w; });
    QQmlComponent component(&engine, QUrl("qrc:/qt/qml/Kivora/Outbox/OutboxSection.qml"));
    std::unique_ptr<QObject> section(component.create());
    ASSERT_TRUE(section) << component.errorString().toStdString();

    OutboxItemsModel model(lookupAppLocalizations(u"en"));
    OutboxListState actions(nullptr, lookupAppLocalizations(u"en"), nullptr);
    ASSERT_TRUE(section->setProperty("model", QVariant::fromValue(&model)));
    ASSERT_TRUE(section->setProperty("actions", QVariant::fromValue(&actions)));
    EXPECT_FALSE(section->property("visible").toBool());

    OutboxItem refused = makeItem(1, fw::Instant());
    refused.status = OutboxStatus::refused;
    model.setItems({makeItem(1, fw::Instant()), refused});
    // Gives the bindings and delegates a chance to catch up with the model before they are
    // counted.
    testing_support::drainEvents();
    EXPECT_TRUE(section->property("visible").toBool());
    const QList<QQuickItem*> tiles = itemsNamed(section.get(), "outboxTile");
    ASSERT_EQ(tiles.size(), 2);
    // Each card acts through the section's actions.
    for (QQuickItem* tile : tiles) EXPECT_EQ(tile->property("actions").value<QObject*>(), &actions);
    for (const auto& w : warnings) ADD_FAILURE() << w.toString().toStdString();
}
