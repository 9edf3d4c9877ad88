/*
 * Turns the product's route rows into the framework's route table and runs a router over it.
 * AppRouteTable makes one RouteDef and one Columns entry per row, so the index of a matched route
 * also finds its gates and data keys. AppRouter joins the table with a redirector, which reads the
 * launch flags and the session through callbacks and asks the table for a path's gates.
 * routerProvider builds the router and refreshes it when the flags or the session change.
 */
#include "app/core/routing/app_router.h"

#include "app/core/routing/routes.h"
#include "app/core/tables/product_tables.h"

namespace {

using fw::RouteDef;
using fw::RouteState;

// A parameter the route lacks reads as empty text, so the callers need no separate case for it.
QString paramOf(const RouteState& s, const char* name) {
    return s.param(QString::fromLatin1(name)).value_or(QString());
}

std::function<std::optional<QString>(const RouteState&)> redirectOf(const ProductRoute& row) {
    const QString to = QString::fromLatin1(row.redirectTo ? row.redirectTo : "");
    switch (row.redirect) {
    case RouteRedirect::none: return {};
    case RouteRedirect::unlessText:
        return [to](const RouteState& s) -> std::optional<QString> {
            if (s.extraAs<QString>()) return std::nullopt;
            return to;
        };
    case RouteRedirect::unlessReport:
        return [to](const RouteState& s) -> std::optional<QString> {
            // With report "monthly" the page opens; "weekly" is not in the list, so the navigation
            // goes to the row's target.
            if (isReportApiName(paramOf(s, "report"))) return std::nullopt;
            return to;
        };
    }
    return {};
}

std::function<QString(const RouteState&)> withoutRecordOf(const ProductRoute& row) {
    // otherwiseDebtOf wins over otherwise. The lambda keeps the bare pointer, so the row's text
    // must outlive the route table.
    if (const char* param = row.otherwiseDebtOf)
        return [param](const RouteState& s) { return Routes::debt(paramOf(s, param)); };
    const QString to = QString::fromLatin1(row.otherwise);
    return [to](const RouteState&) { return to; };
}

// The keys of the row; a record's key takes its id from the route's parameter.
std::function<DataKeySet(const RouteState&)> keysOf(const ProductRoute& row) {
    // An empty function, not one returning an empty set: the callers test it before calling.
    if (row.keys.empty()) return {};
    // The keys are copied, so the function does not depend on the row staying alive.
    return [keys = row.keys](const RouteState& s) {
        DataKeySet out;
        for (const RouteKey& k : keys) {
            if (k.param) out.add(DataKey(QString::fromLatin1(k.name), paramOf(s, k.param)));
            else out.add(DataKey(k.name));
        }
        return out;
    };
}

}  // namespace

bool isReportApiName(const QString& name) {
    static const QStringList names = {"summary", "by-friend", "statement", "payments",
                                      "monthly", "upcoming",  "overdue",   "installments"};
    // The comparison is case-sensitive: "Summary" is not a report name.
    return names.contains(name);
}

AppRouteTable::AppRouteTable(const AppRegistry& registry) : AppRouteTable(registry, productRoutes()) {}

AppRouteTable::AppRouteTable(const AppRegistry& registry, const std::vector<ProductRoute>& rows) {
    std::vector<RouteDef> defs;
    for (const ProductRoute& row : rows) {
        RouteDef def;
        def.pattern = QString::fromLatin1(row.pattern);
        def.name = QString::fromLatin1(screenName(row.screen));
        // A screen without a registered view still gets its row, so patterns and gates work with
        // an empty registry.
        def.screen = registry.screen(row.screen).value_or(kRoutePlaceholder);
        def.redirect = redirectOf(row);
        if (row.tab >= 0) def.branch = row.tab;
        // A go with another query keeps the tab's page, which takes the new inputs.
        def.keepPageOnGo = row.keepPage;
        if (row.formWidth > 0) {
            def.formPage = true;
            def.formWidth = row.formWidth;
        }
        // Without a record of the type its feature registered, the navigation goes to the fallback.
        if (const auto record = row.needs) {
            // The registry is captured by reference and must outlive this table and any copy of
            // its definitions.
            def.requiresRecord = [&registry, record = *record](const std::any& value) {
                return registry.recordIs(value, record);
            };
            def.withoutRecord = withoutRecordOf(row);
        }
        Columns columns{row.entry, row.signedOut, keysOf(row)};
        // The same function serves the framework here and revalidationKeys() below, so both give
        // the same keys for a page.
        if (const auto k = columns.keys) def.revalidateKeys = [k](const RouteState& s) { return k(s).texts(); };
        // Both lists grow by one for each row; skipping a row in only one of them would shift the
        // gates and keys of the routes after it.
        defs.push_back(std::move(def));
        columns_.push_back(std::move(columns));
    }
    table_ = fw::RouteTable(std::move(defs));
}

RouteGates AppRouteTable::gatesOf(const QString& path) const {
    // The root path is answered before any matching, as an entry that is not a signed-out page; a
    // path that matches no route gets the default gates.
    if (path == QLatin1String("/")) return {true, false};
    const auto m = table_.match(path);
    if (!m) return {};
    const Columns& c = columns_.at(m->index);
    return {c.entry, c.signedOut};
}

DataKeySet AppRouteTable::revalidationKeys(const fw::RoutePage& page) const {
    // A negative index belongs to no row, and at() would throw on it.
    if (page.routeIndex < 0) return {};
    const auto& keys = columns_.at(page.routeIndex).keys;
    return keys ? keys(page.state) : DataKeySet{};
}

RouteGates appRouteGates(const QString& path) {
    // The flags do not depend on what features registered.
    static const AppRegistry none;
    // The table refers to the registry above, so that one must be constructed first; statics are
    // destroyed in reverse order, which keeps it alive long enough.
    static const AppRouteTable table(none);
    return table.gatesOf(path);
}

AppRouter::AppRouter(std::function<LaunchFlagsState()> flags, std::function<GateSession()> session,
                     std::shared_ptr<const AppRegistry> registry, QObject* parent)
    : QObject(parent),
      registry_(registry ? std::move(registry) : std::make_shared<const AppRegistry>()),
      routes_(*registry_),
      redirector_(std::move(flags), std::move(session), registry_->deepLinks(),
                  [this](const QString& path) { return routes_.gatesOf(path); }) {
    fw::RouterOptions options;
    options.redirect = [this](const fw::RedirectContext& c) { return redirector_.redirect(c.uri, c.matchedLocation); };
    options.branchLocations = {"/home", "/debts", "/friends", "/profile"};
    options.initialLocation = QStringLiteral("/");
    router_ = new fw::Router(routes_.table(), std::move(options), this);
}

const fw::Provider<std::shared_ptr<AppRouter>> routerProvider(
    "routerProvider",
    [](fw::Ref& ref) {
        // Read, not watched: a change of flags or session must refresh the existing router, not
        // build a new one that has lost its place.
        auto flags = ref.read(launchFlagsProvider.notifier());
        auto session = ref.read(gateSessionProvider.notifier());
        auto router = std::make_shared<AppRouter>(
            [flags] { return flags->state(); }, [session] { return session->state(); }, ref.read(appRegistryProvider));
        router->redirector().bindContainer(&ref.container());
        // The listeners hold the router weakly so that they do not keep it alive; once it is gone
        // they do nothing.
        std::weak_ptr<AppRouter> weak = router;
        ref.listen(gateSessionProvider, [weak](const std::optional<GateSession>& prev, const GateSession& next) {
            auto r = weak.lock();
            if (!r) return;
            // The redirector learns of the account change before the refresh, so the redirects
            // that follow already take it into account. With no previous session the old account
            // counts as none.
            r->redirector().accountChanged(prev ? prev->accountId() : std::nullopt, next.accountId());
            r->refresh();
        });
        ref.listen(launchFlagsProvider, [weak](const auto&, const auto&) {
            if (auto r = weak.lock()) r->refresh();
        });
        return router;
    },
    fw::Lifetime::Kept);
