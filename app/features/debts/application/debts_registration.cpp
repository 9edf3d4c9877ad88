/*
 * Hands the registry what the debts feature contributes at start-up: two screens, the targets the
 * data refresher reloads, and a search function. The registry keeps the search as a function
 * pointer, so it holds no state and gets its container with each call.
 */
#include "app/features/debts/application/debts_registration.h"

#include "app/core/data/refresh_lists.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/registry/app_registry.h"

namespace {

// The text is taken by value because the coroutine still runs after the caller returns. Only the
// first five matches become rows; no match gives an empty list, and a failed fetch throws to the
// awaiting caller.
QCoro::Task<QVariantList> searchDebts(fw::ProviderContainer& container, QString text) {
    auto repo = container.read(debtsRepositoryProvider);
    const auto page = co_await repo->debts(1, ListQuery(text), fw::CancelToken(), 5);
    QVariantList rows;
    for (const Debt& d : page.data)
        rows.append(QVariantMap{{"id", d.id}, {"title", d.title}, {"subtitle", d.otherParty.name}});
    co_return rows;
}

}  // namespace

void registerDebts(AppRegistry& registry) {
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/Debts/");
    registry.addScreen(Screen::activity, base + QStringLiteral("ActivityScreen.qml"));
    registry.addScreen(Screen::debts, base + QStringLiteral("DebtsScreen.qml"));
    RefreshTargets& t = registry.refreshTargets();
    t.addProvider(dashboardProvider);
    t.addProvider(dashboardAnalyticsProvider);
    t.addProvider(pendingActionsProvider);
    addUserFamily(t, friendSummaryProvider);
    addUserFamily(t, friendDebtsProvider);
    t.addFamily(installmentsProvider);
    addList(t, debtsListProvider, "[kivora.debts] debts list refresh");
    addList(t, allActivityProvider, "[kivora.debts] activity refresh");
    // The debts side: "q" = the text, page 1, 5 a page.
    registry.setSearchDebts(&searchDebts);
}
