#include "app/features/shell/presentation/shell_model.h"

#include "app/core/data/data_refresher.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/gate_session.h"
#include "app/core/routing/routes.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/features/debts/application/home_privacy.h"
#include "app/features/notifications/data/pending_sync.h"
#include "app/features/profile/presentation/confirm_sign_out.h"

#include <QDebug>

namespace {
const QString kCollapsedKey = QStringLiteral("desktop_sidebar_collapsed");

const auto desktopSidebarCollapsedProvider = fw::NotifierProvider<DesktopSidebarCollapsed>(
    "desktopSidebarCollapsedProvider",
    [](fw::Ref& ref) {
        auto prefs = ref.read(appPrefsProvider);
        return std::make_shared<DesktopSidebarCollapsed>(prefs->getBool(kCollapsedKey).value_or(false), prefs);
    },
    fw::Lifetime::Kept);
}  // namespace

DesktopSidebarCollapsed::DesktopSidebarCollapsed(bool collapsed, std::shared_ptr<AppPrefs> prefs)
    : Notifier(collapsed), prefs_(std::move(prefs)) {}

QCoro::Task<> DesktopSidebarCollapsed::toggle() {
    const bool next = !state();
    setState(next);
    auto prefs = prefs_;  // the write may outlive this notifier
    co_await prefs->setBool(kCollapsedKey, next);
}

std::shared_ptr<DesktopSidebarCollapsed> desktopSidebarCollapsedOf(fw::ProviderContainer& c) {
    return c.read(desktopSidebarCollapsedProvider.notifier());
}

void ShellModel::onContainerReady() {
    router_ = read(routerProvider);
    connect(&router_->router(), &fw::Router::changed, this, &ShellModel::changed);
    auto update = [this] { load(); };
    watch(pendingActionCountProvider, update);
    watch(incomingRequestCountProvider, update);
    watch(unreadBadgeProvider, update);
    watch(desktopSidebarCollapsedProvider, update);
    watch(gateSessionProvider, update);
    watch(hideHomeAmountsProvider, update);
    // Background sync payloads from an earlier run are stale: the data is fetched afresh now.
    []() -> QCoro::Task<void> {
        try {
            co_await PendingSync::clear();
        } catch (...) {
        }
    }();
    // Catch-up: each return to the foreground.
    auto lifecycle = read(appLifecycleProvider);
    connect(lifecycle.get(), &AppLifecycle::resumed, this, [this] { catchUp(this, container()); });
    load();
}

void ShellModel::load() {
    debtsBadge_ = read(pendingActionCountProvider);
    friendsBadge_ = read(incomingRequestCountProvider);
    unreadBadge_ = read(unreadBadgeProvider);
    collapsed_ = read(desktopSidebarCollapsedProvider);
    const GateSession s = read(gateSessionProvider);
    signedIn_ = s.isSignedIn();
    userName_ = signedIn_ ? s.user->name : QString();
    amountsHidden_ = read(hideHomeAmountsProvider);
    emit changed();
}

int ShellModel::currentTab() const { return router_ ? router_->router().currentBranch() : 0; }

void ShellModel::select(int tab) {
    if (!router_ || tab < 0 || tab >= kMainTabCount) return;
    auto& r = router_->router();
    r.goBranch(tab, r.shellShown() && r.rootStack().empty() && r.currentBranch() == tab);
}

void ShellModel::newDebt() { push(Routes::newDebt()); }

void ShellModel::push(const QString& location) {
    if (router_) router_->router().push(location);
}

void ShellModel::openDebt(const QString& id) {
    if (!id.isEmpty()) push(Routes::debt(id));
}

void ShellModel::openUser(const QString& username) {
    if (!username.isEmpty()) push(Routes::userProfile(username));
}

void ShellModel::toggleCollapsed() {
    desktopSidebarCollapsedOf(*container())->toggle();
}

void ShellModel::toggleAmounts() {
    if (!container()) return;
    container()->read(hideHomeAmountsProvider.notifier())->toggle();
}

void ShellModel::signOut() {
    if (container()) confirmSignOut(*container());
}

QString ShellModel::badgeText(int count) {
    if (count < 1) return {};
    return count >= 10 ? QStringLiteral("9+") : QString::number(count);
}

QCoro::Task<void> ShellModel::catchUp(QPointer<ShellModel> self, fw::ProviderContainer* container) {
    std::shared_ptr<DataRefresher> refresher;
    try {
        refresher = container->read(dataRefresherProvider);
        // What arrived in the background comes first, merged into one event.
        std::optional<SyncArrived> pending = co_await PendingSync::take();
        if (pending && self) refresher->on(*pending);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[kivora.shell] pending sync not read: ") + QString::fromUtf8(e.what());
    } catch (...) {
    }
    if (!self || !refresher) co_return;
    try {
        refresher->on(AppResumed{});
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[kivora.shell] resume not announced: ") + QString::fromUtf8(e.what());
    }
}

