#pragma once
// The app's one router: the table of every in-app path, the sign-in gates before every navigation, and the
// refresh when the session or the launch flags change.
#include "app/core/data/data_key.h"
#include "app/core/routing/gate_session.h"
#include "app/core/routing/launch_flags.h"
#include "app/core/routing/route_redirect.h"
#include "framework/providers/providers.h"
#include "framework/routing/router.h"

#include <QObject>
#include <memory>
#include <optional>

// The four tabs, in the order of the shell's branches.
enum class MainTab { home, debts, friends, me };
inline constexpr int kMainTabCount = 4;

// Where each named screen's view lives; screens not built yet show the route placeholder.
QString screenSource(const QString& screenName);
inline const QString kRoutePlaceholder = QStringLiteral("qrc:/qt/qml/Kivora/Routing/ScreenPlaceholder.qml");

fw::RouteTable appRouteTable();
// The keys the screen of a page revalidates; empty for screens without revalidation.
DataKeySet revalidationKeys(const fw::RouteTable& table, const fw::RoutePage& page);
// The report names a report path may carry.
bool isReportApiName(const QString& name);

class AppRouter : public QObject {
    Q_OBJECT
public:
    AppRouter(std::function<LaunchFlagsState()> flags, std::function<GateSession()> session,
              DeepLinkHooks hooks = DeepLinkHooks::standard(), QObject* parent = nullptr);

    fw::Router& router() { return *router_; }
    AppRedirector& redirector() { return redirector_; }

    // The refresh counter moved: the session or the launch flags changed.
    void refresh() { router_->refresh(); }

private:
    AppRedirector redirector_;
    fw::Router* router_;
};

inline const auto routerProvider = fw::Provider<std::shared_ptr<AppRouter>>(
    "routerProvider",
    [](fw::Ref& ref) {
        auto flags = ref.read(launchFlagsProvider.notifier());
        auto session = ref.read(gateSessionProvider.notifier());
        auto router = std::make_shared<AppRouter>([flags] { return flags->state(); },
                                                  [session] { return session->state(); });
        std::weak_ptr<AppRouter> weak = router;
        ref.listen(gateSessionProvider, [weak](const std::optional<GateSession>& prev, const GateSession& next) {
            auto r = weak.lock();
            if (!r) return;
            r->redirector().accountChanged(prev ? prev->accountId() : std::nullopt, next.accountId());
            r->refresh();
        });
        ref.listen(launchFlagsProvider, [weak](const auto&, const auto&) {
            if (auto r = weak.lock()) r->refresh();
        });
        return router;
    },
    fw::Lifetime::Kept);
