#include "app/core/routing/app_router.h"

#include "app/core/routing/passed_records.h"
#include "app/core/routing/routes.h"

#include <QHash>

namespace {

using fw::RouteDef;
using fw::RouteState;
using Redirect = std::function<std::optional<QString>(const RouteState&)>;

Redirect unlessText(const char* fallback) {
    const QString to = QString::fromLatin1(fallback);
    return [to](const RouteState& s) -> std::optional<QString> {
        if (s.extraAs<QString>()) return std::nullopt;
        return to;
    };
}

// The edit and reschedule routes need the debt itself; without it they open the debt.
Redirect unlessDebt() {
    return [](const RouteState& s) -> std::optional<QString> {
        if (passedRecordIs(s.extra, "Debt")) return std::nullopt;
        return Routes::debt(s.param(QStringLiteral("id")).value_or(QString()));
    };
}

// The table's revalidation column: the keys each row's screen declares.
DataKeySet screenKeysOf(const QString& pattern, const RouteState& state) {
    const QString id = state.param(QStringLiteral("id")).value_or(QString());
    if (pattern == QLatin1String("/home")) return ScreenKeys::home();
    if (pattern == QLatin1String("/debts")) return ScreenKeys::debts();
    if (pattern == QLatin1String("/friends")) return ScreenKeys::friends();
    if (pattern == QLatin1String("/profile")) return ScreenKeys::me();
    if (pattern == QLatin1String("/users/:username")) return ScreenKeys::userProfile();
    if (pattern == QLatin1String("/profile/blocked")) return ScreenKeys::blockedUsers();
    if (pattern == QLatin1String("/friends/customers") || pattern == QLatin1String("/friends/customers/:userId"))
        return ScreenKeys::customers();
    if (pattern == QLatin1String("/notifications")) return ScreenKeys::notifications();
    if (pattern == QLatin1String("/activity")) return ScreenKeys::activity();
    if (pattern == QLatin1String("/requests")) return ScreenKeys::requests();
    if (pattern == QLatin1String("/requests/:id")) return ScreenKeys::change(id);
    if (pattern == QLatin1String("/receipts/:entryId")) return ScreenKeys::receipt();
    if (pattern == QLatin1String("/debts/:id")) return ScreenKeys::debt(id);
    if (pattern == QLatin1String("/profile/devices")) return ScreenKeys::devices();
    if (pattern == QLatin1String("/profile/reports/:report")) return ScreenKeys::reports();
    if (pattern == QLatin1String("/profile/about")) return ScreenKeys::about();
    return {};
}

RouteDef root(const char* pattern, const char* name, Redirect redirect = {}) {
    RouteDef d;
    d.pattern = QString::fromLatin1(pattern);
    d.name = QString::fromLatin1(name);
    d.screen = screenSource(d.name);
    d.redirect = std::move(redirect);
    d.revalidateKeys = [p = d.pattern](const RouteState& s) { return screenKeysOf(p, s).texts(); };
    return d;
}

RouteDef tab(const char* pattern, const char* name, int branch) {
    RouteDef d = root(pattern, name);
    d.branch = branch;
    return d;
}

RouteDef form(const char* pattern, const char* name, int width = 600) {
    RouteDef d = root(pattern, name);
    d.formPage = true;
    d.formWidth = width;
    return d;
}

}  // namespace

QString screenSource(const QString& screenName) {
    // Features add their screen here when they build it.
    static const QHash<QString, QString> built = {};
    return built.value(screenName, kRoutePlaceholder);
}

bool isReportApiName(const QString& name) {
    static const QStringList names = {"summary",  "by-friend", "statement", "payments",
                                      "monthly",  "upcoming",  "overdue",   "installments"};
    return names.contains(name);
}

fw::RouteTable appRouteTable() {
    std::vector<RouteDef> routes = {
        root("/splash", "SplashScreen"),
        root("/language", "LanguageScreen"),
        root("/onboarding", "OnboardingScreen"),
        root("/welcome", "WelcomeScreen"),
        root("/login", "LoginScreen"),
        root("/login/code", "CodeSignInScreen", unlessText("/login")),
        root("/register", "RegisterScreen"),
        root("/forgot-password", "ForgotPasswordScreen"),
        root("/reset-password", "ResetPasswordScreen", unlessText("/forgot-password")),
        root("/verify", "VerifyScreen"),
        root("/account-type", "AccountTypeScreen"),
        root("/choose-username", "ChooseUsernameScreen"),
        root("/survey", "AcquisitionSurveyScreen"),
        tab("/home", "HomeScreen", 0),
        tab("/debts", "DebtsScreen", 1),
        tab("/friends", "FriendsScreen", 2),
        tab("/profile", "ProfileScreen", 3),
        root("/qr", "QrScreen"),
        form("/profile/edit", "EditProfileScreen"),
        form("/profile/password", "ChangePasswordScreen"),
        form("/profile/email", "ChangeContactScreen"),
        form("/profile/phone", "ChangeContactScreen"),
        root("/friends/search", "FriendSearchScreen"),
        root("/users/:username", "UserProfileScreen"),
        root("/profile/blocked", "BlockedUsersScreen"),
        root("/c/:code", "ClaimInvitationScreen"),
        root("/friends/customers", "CustomersScreen"),
        root("/friends/customers/:userId", "CustomerScreen"),
        root("/share/cleared", "ShareClearedScreen"),
        // Never a screen without its payment code.
        root("/payment-qr/:id", "PaymentQrScreen",
             [](const RouteState& s) -> std::optional<QString> {
                 if (passedRecordIs(s.extra, "PaymentQrCode")) return std::nullopt;
                 return QStringLiteral("/home");
             }),
        root("/pq/:token", "PayByQrScreen"),
        root("/d/ref/:reference", "DebtLinkScreen"),
        root("/d/:token", "DebtLinkScreen"),
        root("/u/:token", "QrLinkScreen"),
        root("/notifications", "NotificationsScreen"),
        root("/activity", "ActivityScreen"),
        form("/debts/new", "CreateDebtScreen", 720),
        root("/debts/:id/edit", "CreateDebtScreen", unlessDebt()),
        root("/debts/:id/reschedule", "RescheduleScreen", unlessDebt()),
        root("/requests", "RequestsScreen"),
        root("/debt-transfers/:id", "TransferReviewScreen"),
        root("/requests/:id", "ChangeReviewScreen"),
        root("/receipts/:entryId", "ReceiptScreen"),
        root("/debts/:id", "DebtDetailScreen"),
        root("/n/:id/:route", "NotificationLinkScreen"),
        root("/profile/notifications", "NotificationSettingsScreen"),
        form("/profile/delete", "DeleteAccountScreen"),
        root("/profile/app-lock", "AppLockSettingsScreen"),
        root("/profile/devices", "DevicesScreen"),
        root("/profile/help", "HelpScreen"),
        root("/profile/reports", "ReportsScreen"),
        root("/profile/reports/:report", "ReportScreen",
             [](const RouteState& s) -> std::optional<QString> {
                 if (isReportApiName(s.param(QStringLiteral("report")).value_or(QString()))) return std::nullopt;
                 return QStringLiteral("/profile/reports");
             }),
        root("/profile/about", "AboutScreen"),
    };
    return fw::RouteTable(std::move(routes));
}

DataKeySet revalidationKeys(const fw::RouteTable& table, const fw::RoutePage& page) {
    if (page.routeIndex < 0) return {};
    return screenKeysOf(table.at(page.routeIndex).pattern, page.state);
}

AppRouter::AppRouter(std::function<LaunchFlagsState()> flags, std::function<GateSession()> session,
                     DeepLinkHooks hooks, QObject* parent)
    : QObject(parent), redirector_(std::move(flags), std::move(session), std::move(hooks)) {
    fw::RouterOptions options;
    options.redirect = [this](const fw::RedirectContext& c) { return redirector_.redirect(c.uri, c.matchedLocation); };
    options.branchLocations = {"/home", "/debts", "/friends", "/profile"};
    options.initialLocation = QStringLiteral("/");
    router_ = new fw::Router(appRouteTable(), std::move(options), this);
}
