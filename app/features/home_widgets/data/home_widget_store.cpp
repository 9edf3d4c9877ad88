/*
 * Turns a snapshot into JSON text and hands it to the widget bridge: the app group, then the data,
 * then one update per kind, all under a single time limit.
 */
#include "app/features/home_widgets/data/home_widget_store.h"

#include "framework/async/detach.h"
#include "framework/async/timeout.h"

#include <QDebug>

QCoro::Task<void> HomeWidgetStore::write(nlohmann::ordered_json) { co_return; }

namespace {

QCoro::Task<bool> writeThrough(std::shared_ptr<HomeWidgetBridge> bridge, QString json) {
    co_await bridge->setAppGroup(HomeWidgetBridge::kAppGroup);
    co_await bridge->saveData(HomeWidgetBridge::kDataKey, json);
    // The data is saved by now, so a reloading widget reads the new snapshot rather than the
    // previous one.
    for (const QString& kind : HomeWidgetBridge::kKinds) co_await bridge->updateWidget(kind);
    co_return true;
}

}  // namespace

QCoro::Task<void> DeviceHomeWidgetStore::write(nlohmann::ordered_json snapshot) {
    if (!bridge_) co_return;
    std::shared_ptr<HomeWidgetBridge> bridge = bridge_;
    try {
        co_await fw::withTimeout(writeThrough(bridge, QString::fromStdString(snapshot.dump())), kWriteLimit, bridge);
    } catch (...) { qDebug().noquote() << QStringLiteral("Home widgets: ") + fw::describe(std::current_exception()); }
}
