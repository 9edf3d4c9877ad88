#include "app/core/routing/app_router.h"

#include "app/core/routing/routes.h"

namespace {

using fw::RouteDef;
using fw::RouteState;
using Redirect = std::function<std::optional<QString>(const RouteState&)>;
using Keys = std::function<DataKeySet(const RouteState&)>;

Redirect unlessText(const char* fallback) {
    const QString to = QString::fromLatin1(fallback);
    return [to](const RouteState& s) -> std::optional<QString> {
        if (s.extraAs<QString>()) return std::nullopt;
        return to;
    };
}

QString idOf(const RouteState& s) { return s.param(QStringLiteral("id")).value_or(QString()); }

template <DataKeySet (*F)()>
Keys keys() {
    return [](const RouteState&) { return F(); };
}

// One row of the table and its app columns, built with chained setters.
struct Row {
    RouteDef def;
    AppRouteTable::Columns columns;

    Row& entry() {
        columns.entry = true;
        return *this;
    }
    Row& signedOut() {
        columns.signedOut = true;
        return *this;
    }
    Row& keys(Keys k) {
        columns.keys = std::move(k);
        return *this;
    }
    Row& redirect(Redirect r) {
        def.redirect = std::move(r);
        return *this;
    }
    Row& tab(int branch) {
        def.branch = branch;
        return *this;
    }
    // A go with another query keeps the tab's page, which takes the new inputs.
    Row& keepPage() {
        def.keepPageOnGo = true;
        return *this;
    }
    Row& form(int width = 600) {
        def.formPage = true;
        def.formWidth = width;
        return *this;
    }
    // Without a record of the type its feature registered, the navigation goes to the fallback.
    Row& needs(const AppRegistry& registry, PassedRecord record, std::function<QString(const RouteState&)> fallback) {
        def.requiresRecord = [&registry, record](const std::any& value) { return registry.recordIs(value, record); };
        def.withoutRecord = std::move(fallback);
        return *this;
    }
};

Row route(const char* pattern, const char* name) {
    Row r;
    r.def.pattern = QString::fromLatin1(pattern);
    r.def.name = QString::fromLatin1(name);
    return r;
}

}  // namespace

bool isReportApiName(const QString& name) {
    static const QStringList names = {"summary",  "by-friend", "statement", "payments",
                                      "monthly",  "upcoming",  "overdue",   "installments"};
    return names.contains(name);
}

AppRouteTable::AppRouteTable(const AppRegistry& registry) {
    const auto toDebt = [](const RouteState& s) { return Routes::debt(idOf(s)); };
    std::vector<Row> rows;
    rows.push_back(route("/splash", "SplashScreen").entry());
    rows.push_back(route("/language", "LanguageScreen").entry());
    rows.push_back(route("/onboarding", "OnboardingScreen").entry());
    rows.push_back(route("/welcome", "WelcomeScreen").entry().signedOut());
    rows.push_back(route("/login", "LoginScreen").entry().signedOut());
    rows.push_back(route("/login/code", "CodeSignInScreen").entry().signedOut().redirect(unlessText("/login")));
    rows.push_back(route("/register", "RegisterScreen").entry().signedOut());
    rows.push_back(route("/forgot-password", "ForgotPasswordScreen").entry().signedOut());
    rows.push_back(route("/reset-password", "ResetPasswordScreen").entry().signedOut().redirect(unlessText("/forgot-password")));
    rows.push_back(route("/verify", "VerifyScreen").entry());
    rows.push_back(route("/account-type", "AccountTypeScreen").entry());
    rows.push_back(route("/choose-username", "ChooseUsernameScreen").entry());
    rows.push_back(route("/survey", "AcquisitionSurveyScreen").entry());
    rows.push_back(route("/home", "HomeScreen").tab(0).keys(keys<ScreenKeys::home>()));
    rows.push_back(route("/debts", "DebtsScreen").tab(1).keepPage().keys(keys<ScreenKeys::debts>()));
    rows.push_back(route("/friends", "FriendsScreen").tab(2).keys(keys<ScreenKeys::friends>()));
    rows.push_back(route("/profile", "ProfileScreen").tab(3).keys(keys<ScreenKeys::me>()));
    rows.push_back(route("/qr", "QrScreen"));
    rows.push_back(route("/profile/edit", "EditProfileScreen").form());
    rows.push_back(route("/profile/password", "ChangePasswordScreen").form());
    rows.push_back(route("/profile/email", "ChangeContactScreen").form());
    rows.push_back(route("/profile/phone", "ChangeContactScreen").form());
    rows.push_back(route("/friends/search", "FriendSearchScreen"));
    rows.push_back(route("/users/:username", "UserProfileScreen").keys(keys<ScreenKeys::userProfile>()));
    rows.push_back(route("/profile/blocked", "BlockedUsersScreen").keys(keys<ScreenKeys::blockedUsers>()));
    rows.push_back(route("/c/:code", "ClaimInvitationScreen"));
    rows.push_back(route("/friends/customers", "CustomersScreen").keys(keys<ScreenKeys::customers>()));
    rows.push_back(route("/friends/customers/:userId", "CustomerScreen").keys(keys<ScreenKeys::customers>()));
    rows.push_back(route("/share/cleared", "ShareClearedScreen"));
    // Never a screen without its payment code.
    rows.push_back(route("/payment-qr/:id", "PaymentQrScreen")
                       .needs(registry, PassedRecord::paymentQrCode, [](const RouteState&) { return QStringLiteral("/home"); }));
    rows.push_back(route("/pq/:token", "PayByQrScreen"));
    rows.push_back(route("/d/ref/:reference", "DebtLinkScreen"));
    rows.push_back(route("/d/:token", "DebtLinkScreen"));
    rows.push_back(route("/u/:token", "QrLinkScreen"));
    rows.push_back(route("/notifications", "NotificationsScreen").keys(keys<ScreenKeys::notifications>()));
    rows.push_back(route("/activity", "ActivityScreen").keys(keys<ScreenKeys::activity>()));
    rows.push_back(route("/debts/new", "CreateDebtScreen").form(720));
    // The edit and reschedule screens need the debt itself; without it they open the debt.
    rows.push_back(route("/debts/:id/edit", "CreateDebtScreen").needs(registry, PassedRecord::debt, toDebt));
    rows.push_back(route("/debts/:id/reschedule", "RescheduleScreen").needs(registry, PassedRecord::debt, toDebt));
    rows.push_back(route("/requests", "RequestsScreen").keys(keys<ScreenKeys::requests>()));
    rows.push_back(route("/debt-transfers/:id", "TransferReviewScreen"));
    rows.push_back(route("/requests/:id", "ChangeReviewScreen").keys([](const RouteState& s) { return ScreenKeys::change(idOf(s)); }));
    rows.push_back(route("/receipts/:entryId", "ReceiptScreen").keys(keys<ScreenKeys::receipt>()));
    rows.push_back(route("/debts/:id", "DebtDetailScreen").keys([](const RouteState& s) { return ScreenKeys::debt(idOf(s)); }));
    rows.push_back(route("/n/:id/:route", "NotificationLinkScreen"));
    rows.push_back(route("/profile/notifications", "NotificationSettingsScreen"));
    rows.push_back(route("/profile/delete", "DeleteAccountScreen").form());
    rows.push_back(route("/profile/app-lock", "AppLockSettingsScreen"));
    // Only the settings screen opens the flow, with its mode: no link can.
    rows.push_back(route("/profile/app-lock/pin", "PinFlowScreen")
                       .needs(registry, PassedRecord::pinFlowMode, [](const RouteState&) { return QStringLiteral("/profile/app-lock"); }));
    rows.push_back(route("/profile/devices", "DevicesScreen").keys(keys<ScreenKeys::devices>()));
    rows.push_back(route("/profile/help", "HelpScreen"));
    rows.push_back(route("/profile/reports", "ReportsScreen"));
    rows.push_back(route("/profile/reports/:report", "ReportScreen")
                       .keys(keys<ScreenKeys::reports>())
                       .redirect([](const RouteState& s) -> std::optional<QString> {
                           if (isReportApiName(s.param(QStringLiteral("report")).value_or(QString()))) return std::nullopt;
                           return QStringLiteral("/profile/reports");
                       }));
    rows.push_back(route("/profile/about", "AboutScreen").keys(keys<ScreenKeys::about>()));

    std::vector<RouteDef> defs;
    for (Row& r : rows) {
        r.def.screen = registry.screen(r.def.name).value_or(kRoutePlaceholder);
        if (const Keys k = r.columns.keys) r.def.revalidateKeys = [k](const RouteState& s) { return k(s).texts(); };
        defs.push_back(std::move(r.def));
        columns_.push_back(std::move(r.columns));
    }
    table_ = fw::RouteTable(std::move(defs));
}

RouteGates AppRouteTable::gatesOf(const QString& path) const {
    if (path == QLatin1String("/")) return {true, false};
    const auto m = table_.match(path);
    if (!m) return {};
    const Columns& c = columns_.at(m->index);
    return {c.entry, c.signedOut};
}

DataKeySet AppRouteTable::revalidationKeys(const fw::RoutePage& page) const {
    if (page.routeIndex < 0) return {};
    const auto& keys = columns_.at(page.routeIndex).keys;
    return keys ? keys(page.state) : DataKeySet{};
}

RouteGates appRouteGates(const QString& path) {
    // The flags do not depend on what features registered.
    static const AppRegistry none;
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
        auto flags = ref.read(launchFlagsProvider.notifier());
        auto session = ref.read(gateSessionProvider.notifier());
        auto router = std::make_shared<AppRouter>(
            [flags] { return flags->state(); }, [session] { return session->state(); }, ref.read(appRegistryProvider));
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
