#include "app/features/debts/application/debts_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/debts/application/debts_providers.h"

namespace {

// A family keyed by a user id: every member (the data keys that reach it carry no id).
template <typename F>
void addUserFamily(RefreshTargets& targets, const F& family) {
    targets.add(QString::fromStdString(family.name()),
                {.invalidate = [&family](fw::ProviderContainer& c, const std::optional<QString>&) { c.invalidate(family); }});
}

template <typename C>
void addList(RefreshTargets& targets, const fw::NotifierProvider<C>& list, const char* what) {
    targets.addList(
        QString::fromStdString(list.name()),
        [&list](fw::ProviderContainer& c, const std::optional<QString>&) { return c.exists(list); },
        [&list, what](fw::ProviderContainer& c, const std::optional<QString>&) {
            fw::detach(c.read(list.notifier())->refresh(), what);
        });
}

// A family of lists keyed by text: only the member of the id, and only while it exists.
template <typename C>
void addListFamily(RefreshTargets& targets, const fw::NotifierFamily<QString, C>& family, const char* what) {
    targets.addList(
        QString::fromStdString(family.name()),
        [&family](fw::ProviderContainer& c, const std::optional<QString>& id) {
            const auto* member = id ? family.find(*id) : nullptr;
            return member && c.exists(*member);
        },
        [&family, what](fw::ProviderContainer& c, const std::optional<QString>& id) {
            fw::detach(c.read(family.find(*id)->notifier())->refresh(), what);
        });
}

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
    registry.addScreen(QStringLiteral("HomeScreen"), base + QStringLiteral("HomeScreen.qml"));
    registry.addScreen(QStringLiteral("ActivityScreen"), base + QStringLiteral("ActivityScreen.qml"));
    registry.addScreen(QStringLiteral("DebtsScreen"), base + QStringLiteral("DebtsScreen.qml"));
    RefreshTargets& t = registry.refreshTargets();
    t.addProvider(dashboardProvider);
    t.addProvider(dashboardAnalyticsProvider);
    t.addProvider(pendingActionsProvider);
    t.addFamily(receiptProvider);
    addUserFamily(t, friendSummaryProvider);
    addUserFamily(t, friendDebtsProvider);
    t.addFamily(debtDetailProvider);
    t.addFamily(installmentsProvider);
    t.addFamily(confirmedPaymentsProvider);
    t.addFamily(changeRequestDetailProvider);
    addList(t, debtsListProvider, "[kivora.debts] debts list refresh");
    addList(t, allActivityProvider, "[kivora.debts] activity refresh");
    addList(t, wizardFriendsProvider, "[kivora.debts] wizard friends refresh");
    addListFamily(t, debtEntriesProvider, "[kivora.debts] entries refresh");
    addListFamily(t, debtPhotosProvider, "[kivora.debts] photos refresh");
    addListFamily(t, activityProvider, "[kivora.debts] history refresh");
    addListFamily(t, changeRequestsProvider, "[kivora.debts] change requests refresh");
    // The debts side: "q" = the text, page 1, 5 a page.
    registry.setSearchDebts(&searchDebts);
}
