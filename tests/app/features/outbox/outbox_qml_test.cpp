#include "outbox_fixture.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/features/outbox/application/outbox_items_model.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {
int countItems(QQuickItem* item, const QString& name) {
    int n = item->objectName() == name ? 1 : 0;
    for (QQuickItem* child : item->childItems()) n += countItems(child, name);
    return n;
}
}  // namespace

TEST(OutboxQml, TheSectionShowsOneCardPerKeptItemAndNothingWhenEmpty) {
    QQmlEngine engine;
    QList<QQmlError> warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& w) { warnings += w; });
    QQmlComponent component(&engine, QUrl("qrc:/qt/qml/Kivora/Outbox/OutboxSection.qml"));
    std::unique_ptr<QObject> section(component.create());
    ASSERT_TRUE(section) << component.errorString().toStdString();

    OutboxItemsModel model(lookupAppLocalizations(u"en"));
    section->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    EXPECT_FALSE(section->property("visible").toBool());

    OutboxItem refused = makeItem(1, fw::Instant());
    refused.status = OutboxStatus::refused;
    model.setItems({makeItem(1, fw::Instant()), refused});
    testing_support::drainEvents();
    EXPECT_TRUE(section->property("visible").toBool());
    EXPECT_EQ(countItems(qobject_cast<QQuickItem*>(section.get()), "outboxTile"), 2);
    for (const auto& w : warnings) ADD_FAILURE() << w.toString().toStdString();
}
