#pragma once
// The app's one router: the table of every in-app path, the sign-in gates before every navigation, and the
// refresh when the session or the launch flags change.
#include "app/core/data/data_key.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/gate_session.h"
#include "app/core/routing/launch_flags.h"
#include "app/core/routing/route_redirect.h"
#include "framework/providers/providers.h"
#include "framework/routing/router.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct ProductRoute;

// The four tabs, in the order of the shell's branches.
enum class MainTab { home, debts, friends, me };
inline constexpr int kMainTabCount = 4;

// What a route shows while its feature has registered no view for its screen.
inline const QString kRoutePlaceholder = QStringLiteral("qrc:/qt/qml/Kivora/Routing/ScreenPlaceholder.qml");

// The app's rows: the router's table made from the product's routes and, per row, the columns only the app reads
// (the gates' flags and the typed revalidation keys).
class AppRouteTable {
public:
    // The product's routes (app/core/tables), or other rows.
    explicit AppRouteTable(const AppRegistry& registry);
    AppRouteTable(const AppRegistry& registry, const std::vector<ProductRoute>& rows);

    const fw::RouteTable& table() const { return table_; }
    // The gates' view of a path ("/" counts as an entry route, so a ready account starts at home).
    RouteGates gatesOf(const QString& path) const;
    // The keys the screen of a page revalidates; empty for screens without revalidation.
    DataKeySet revalidationKeys(const fw::RoutePage& page) const;

    struct Columns {
        bool entry = false;      // a step of the way in (first run, sign-in, account setup)
        bool signedOut = false;  // open while nobody is signed in
        std::function<DataKeySet(const fw::RouteState&)> keys;
    };

private:
    fw::RouteTable table_;
    std::vector<Columns> columns_;
};

// The report names a report path may carry.
bool isReportApiName(const QString& name);

class AppRouter : public QObject {
    Q_OBJECT
public:
    // Without a registry: placeholders for every screen, no link parsers, no record types.
    AppRouter(std::function<LaunchFlagsState()> flags, std::function<GateSession()> session,
              std::shared_ptr<const AppRegistry> registry = {}, QObject* parent = nullptr);

    fw::Router& router() { return *router_; }
    AppRedirector& redirector() { return redirector_; }
    const AppRouteTable& routes() const { return routes_; }

    // The refresh counter moved: the session or the launch flags changed.
    void refresh() { router_->refresh(); }

private:
    std::shared_ptr<const AppRegistry> registry_;
    AppRouteTable routes_;
    AppRedirector redirector_;
    fw::Router* router_;
};

extern const fw::Provider<std::shared_ptr<AppRouter>> routerProvider;
