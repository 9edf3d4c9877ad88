#include "app/features/debts/application/debts_registration.h"

#include "app/core/data/refresh_lists.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debts/application/debts_providers.h"
#include "app/features/debts/presentation/home/home_ports.h"
#include "app/features/debts/presentation/transfer/transfer_ports.h"

namespace {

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
    registry.needs<ShopModePorts>();
    registry.needs<PeoplePickerPorts>();
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/Debts/");
    registry.addScreen(Screen::home, base + QStringLiteral("HomeScreen.qml"));
    registry.addScreen(Screen::activity, base + QStringLiteral("ActivityScreen.qml"));
    registry.addScreen(Screen::debts, base + QStringLiteral("DebtsScreen.qml"));
    registry.addScreen(Screen::transferReview, base + QStringLiteral("transfer/TransferReviewScreen.qml"));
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
