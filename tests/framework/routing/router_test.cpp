/*
 * Checks how locations are matched to routes and how the router moves between pages. Most tests
 * build a router from one common route table and options, navigate, and then look at the current
 * location, the page key and the stacks. Pages live either in the stack of a tab branch inside the
 * shell or in the root stack, which can cover the shell or stand without it. A page's key is its
 * identity: an equal key before and after a step means the page was kept, a different one that it
 * was built anew. Redirects run before a page is shown, so the final location can differ from the
 * requested one.
 */
#include "framework/routing/router.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// The order matters because the first match wins: "/debts/new" must stand before "/debts/:id", or
// "new" would be taken for an id. Routes with a branch number belong to that tab, and those
// without one are root pages. "/loop" and "/loop2" send to each other on purpose, so that chain
// never settles.
RouteTable table() {
    std::vector<RouteDef> routes = {
        {.pattern = "/splash", .screen = "splash"},
        {.pattern = "/login/code",
         .screen = "code",
         .redirect = [](const RouteState& s) -> std::optional<QString> {
             // The code page needs a text passed along. A missing record and one of another type
             // are treated alike, since extraAs returns null for both.
             if (!s.extraAs<QString>()) return QStringLiteral("/login");
             return std::nullopt;
         }},
        {.pattern = "/login", .screen = "login"},
        {.pattern = "/home", .screen = "home", .branch = 0},
        {.pattern = "/debts", .screen = "debts", .branch = 1, .keepPageOnGo = true},
        {.pattern = "/friends", .screen = "friends", .branch = 2},
        {.pattern = "/profile", .screen = "profile", .branch = 3},
        {.pattern = "/debts/new", .screen = "newDebt", .formPage = true, .formWidth = 720},
        {.pattern = "/debts/:id", .screen = "debt"},
        {.pattern = "/users/:username", .screen = "user"},
        {.pattern = "/n/:id/:route", .screen = "notification"},
        {.pattern = "/loop",
         .screen = "loop",
         .redirect = [](const RouteState&) -> std::optional<QString> { return QStringLiteral("/loop2"); }},
        {.pattern = "/loop2",
         .screen = "loop",
         .redirect = [](const RouteState&) -> std::optional<QString> { return QStringLiteral("/loop"); }},
    };
    return RouteTable(std::move(routes));
}

// The position in branchLocations is the branch number used in the table, so "/debts" at index 1
// goes with .branch = 1. The initial "/splash" has no branch, so a new router starts outside the
// shell.
RouterOptions options(std::function<std::optional<QString>(const RedirectContext&)> redirect = {}) {
    RouterOptions o;
    o.redirect = std::move(redirect);
    o.branchLocations = {"/home", "/debts", "/friends", "/profile"};
    o.initialLocation = "/splash";
    return o;
}

// An error page has no route and carries a negative index, which must be checked before the table
// lookup. With no current page the result is an empty string.
QString screenOf(const Router& r) {
    const RoutePage* p = r.currentPage();
    if (!p) return {};
    return p->routeIndex < 0 ? QStringLiteral("error") : r.table().at(p->routeIndex).screen;
}

}  // namespace

TEST(RouteTable, FirstMatchWinsAndParametersAreDecoded) {
    const RouteTable t = table();
    struct Case {
        QString path;
        QString screen;
        QMap<QString, QString> params;
    } cases[] = {
        {"/debts/new", "newDebt", {}},
        {"/debts/42", "debt", {{"id", "42"}}},
        {"/users/a%20b", "user", {{"username", "a b"}}},
        {"/users/a%2Fb", "user", {{"username", "a/b"}}},  // an encoded slash stays inside the parameter
        {"/n/-/debts%2F5", "notification", {{"id", "-"}, {"route", "debts/5"}}},
        {"/home/", "home", {}},
    };
    for (const auto& c : cases) {
        const auto m = t.match(c.path);
        ASSERT_TRUE(m) << c.path.toStdString();
        EXPECT_EQ(t.at(m->index).screen, c.screen) << c.path.toStdString();
        EXPECT_EQ(m->parameters, c.params) << c.path.toStdString();
    }
    // A parameter takes exactly one segment, so "/debts/:id" does not stretch over "1/2".
    EXPECT_FALSE(t.match("/debts/1/2"));
    EXPECT_FALSE(t.match("/nowhere"));
}

TEST(RouteTable, QueryParametersAndPassedRecordType) {
    const RouteTable t = table();
    // The key friend appears twice and the first value, 7, wins over 9. Values are decoded when
    // queried (%26 becomes &, %2B becomes +), while location keeps the text as it was encoded.
    const RouteState s = t.stateFor(QUrl("/debts?friend=7&name=A%26B&friend=9&x=1%2B1"), std::any(42));
    EXPECT_EQ(s.query("friend"), QString("7"));
    EXPECT_EQ(s.query("name"), QString("A&B"));
    EXPECT_EQ(s.query("x"), QString("1+1"));
    EXPECT_FALSE(s.query("missing"));
    EXPECT_EQ(s.location, "/debts?friend=7&name=A%26B&friend=9&x=1%2B1");
    ASSERT_NE(s.extraAs<int>(), nullptr);
    EXPECT_EQ(s.extraAs<QString>(), nullptr);  // another type counts as absent
}

TEST(Router, RouteRedirectChecksThePassedRecord) {
    Router r(table(), options());
    r.go("/login/code");
    EXPECT_EQ(r.currentLocation(), "/login");
    r.go("/login/code", QStringLiteral("me@example.com"));
    EXPECT_EQ(r.currentLocation(), "/login/code");
    EXPECT_EQ(*r.currentPage()->state.extraAs<QString>(), "me@example.com");
    // The record is present but is an int, so the route's redirect sees no text and sends the
    // navigation to "/login", just as with no record.
    r.go("/login/code", 5);  // not a text
    EXPECT_EQ(r.currentLocation(), "/login");
}

TEST(Router, RedirectLoopEndsOnTheErrorPageAndUnknownLocationsToo) {
    Router r(table(), options());
    // The two routes keep sending to each other until the router gives up and shows an error page
    // instead of hanging.
    r.go("/loop");
    EXPECT_EQ(screenOf(r), "error");
    EXPECT_TRUE(r.currentPage()->error.contains("Too many redirects"));
    r.go("/nowhere?x=1");
    EXPECT_EQ(screenOf(r), "error");
    // The error page keeps the requested location with its query, although no route matched it.
    EXPECT_EQ(r.currentLocation(), "/nowhere?x=1");
}

TEST(Router, GlobalRedirectRunsBeforeEveryNavigationAndOnRefresh) {
    bool signedIn = false;
    int calls = 0;
    // The callback holds references to signedIn and calls, which are declared before the router
    // and so outlive it. Exempting "/splash" lets the initial location stand although nobody is
    // signed in.
    Router r(table(), options([&](const RedirectContext& c) -> std::optional<QString> {
                 ++calls;
                 if (c.matchedLocation == "/splash") return std::nullopt;
                 if (!signedIn && c.matchedLocation != "/login") return QStringLiteral("/login");
                 if (signedIn && c.matchedLocation == "/login") return QStringLiteral("/home");
                 return std::nullopt;
             }));
    EXPECT_EQ(r.currentLocation(), "/splash");
    r.push("/debts/5");
    EXPECT_EQ(r.currentLocation(), "/login");
    signedIn = true;
    const int before = calls;
    // Refreshing runs the redirect again for the location already shown. With signedIn now true,
    // "/login" leads to "/home", which is a tab page and brings the shell up.
    r.refresh();
    EXPECT_GT(calls, before);
    EXPECT_EQ(r.refreshCount(), 1);
    EXPECT_EQ(r.currentLocation(), "/home");
    EXPECT_TRUE(r.shellShown());
    // A refresh that changes nothing keeps the page.
    const quint64 key = r.currentPage()->key;
    r.refresh();
    EXPECT_EQ(r.currentPage()->key, key);
    // Addresses from outside are matched by their path and shown by their in-app location.
    r.go("https://example.com/debts/9?entry=3");
    EXPECT_EQ(r.currentLocation(), "/debts/9?entry=3");
}

TEST(Router, BranchesAreBuiltLazilyKeptAliveAndReselectPops) {
    Router r(table(), options());
    r.go("/home");
    EXPECT_TRUE(r.branchBuilt(0));
    EXPECT_FALSE(r.branchBuilt(1));
    // This first visit builds the branch from its entry in branchLocations, which is why the
    // location becomes "/debts".
    r.goBranch(1);
    EXPECT_TRUE(r.branchBuilt(1));
    EXPECT_EQ(r.currentLocation(), "/debts");
    // The pushed route belongs to the tab already shown, so the page goes onto that tab's own
    // stack and not onto the root stack.
    r.push("/debts?friend=3");
    EXPECT_EQ(r.branchStack(1).size(), 2u);
    const quint64 filtered = r.currentPage()->key;
    const quint64 home = r.branchStack(0).front().key;

    r.goBranch(0);  // another tab: the debts branch keeps its pages
    EXPECT_EQ(r.currentBranch(), 0);
    EXPECT_EQ(r.currentPage()->key, home);
    r.goBranch(1);
    EXPECT_EQ(r.currentPage()->key, filtered);
    EXPECT_TRUE(r.isCurrentAndVisible(filtered));

    // Root pages above the shell hide the branch.
    r.push("/debts/4");
    // "/debts/4" matches "/debts/:id", which has no branch, so it lands on the root stack. The
    // filtered page stays where it was in its branch but no longer counts as visible.
    EXPECT_EQ(r.rootStack().size(), 1u);
    EXPECT_FALSE(r.isCurrentAndVisible(filtered));
    EXPECT_TRUE(r.pop());
    EXPECT_TRUE(r.isCurrentAndVisible(filtered));

    // Re-selecting the current tab goes back to its first page.
    r.goBranch(1, true);
    EXPECT_EQ(r.branchStack(1).size(), 1u);
    EXPECT_EQ(r.currentLocation(), "/debts");
    EXPECT_EQ(r.branchStack(0).front().key, home);
    // The tab is down to its first page and nothing covers the shell, so there is nothing left to
    // pop.
    EXPECT_FALSE(r.pop());
}

TEST(Router, AFlaggedTabPageKeepsItsKeyAndTakesTheNewQuery) {
    Router r(table(), options());
    r.go("/debts?friend=12&name=Neighbour");
    const quint64 key = r.currentPage()->key;
    // The route has keepPageOnGo, so the page stays and only its state is replaced. The new state
    // is taken whole: friend and name are gone and not merged with the empty query.
    r.go("/debts");
    EXPECT_EQ(r.currentPage()->key, key);
    EXPECT_EQ(r.currentLocation(), "/debts");
    EXPECT_TRUE(r.currentPage()->state.queryParameters.isEmpty());
    r.go("/debts?status=active", QStringLiteral("record"));
    EXPECT_EQ(r.currentPage()->key, key);
    EXPECT_EQ(r.currentPage()->state.query("status"), QStringLiteral("active"));
    EXPECT_NE(r.currentPage()->state.extraAs<QString>(), nullptr);

    // With a page pushed above it the tab is built anew; other tabs always are.
    r.push("/debts?friend=3");
    r.go("/debts?friend=4");
    // Two pages were on the tab, so the flag does not apply and the stack is replaced by one new
    // page.
    EXPECT_NE(r.currentPage()->key, key);
    EXPECT_EQ(r.branchStack(1).size(), 1u);
    r.go("/home");
    const quint64 home = r.currentPage()->key;
    // "/home" lacks the flag, so even a change of the query alone gives a new page.
    r.go("/home?x=1");
    EXPECT_NE(r.currentPage()->key, home);
}

TEST(Router, GoReplacesTheStackAndReplaceSwapsTheTop) {
    Router r(table(), options());
    r.go("/home");
    r.push("/debts/1");
    r.push("/users/x");
    EXPECT_EQ(r.rootStack().size(), 2u);
    // The page for "/users/x" is swapped for "/debts/2". The root stack stays at two pages, and
    // "/debts/1" is still beneath.
    r.replace("/debts/2");
    EXPECT_EQ(r.rootStack().size(), 2u);
    EXPECT_EQ(r.currentLocation(), "/debts/2");
    r.go("/login");
    // "/login" is a root page, and go replaces everything, the shell included. It is then the only
    // page, so pop refuses to remove it.
    EXPECT_FALSE(r.shellShown());
    EXPECT_EQ(r.rootStack().size(), 1u);
    EXPECT_FALSE(r.pop());
    r.go("/home");
    EXPECT_TRUE(r.branchBuilt(0));
    EXPECT_TRUE(r.rootStack().empty());
}

TEST(Router, LeavingTheShellDropsItsBranchesAndRootPagesAboveItKeepThem) {
    Router r(table(), options());
    r.go("/home");
    r.goBranch(1);
    r.go("/debts?friend=3");
    r.push("/debts/4");  // a root page above the shell: the branches stay as they are
    EXPECT_TRUE(r.branchBuilt(0));
    EXPECT_EQ(r.branchStack(1).front().state.location, "/debts?friend=3");
    EXPECT_TRUE(r.pop());
    EXPECT_EQ(r.currentLocation(), "/debts?friend=3");

    r.go("/login");  // the whole shell is gone
    EXPECT_FALSE(r.shellShown());
    for (int b = 0; b < r.branchCount(); ++b) EXPECT_FALSE(r.branchBuilt(b)) << b;
    r.go("/home");
    // Returning to the shell builds just the tab that was asked for. The debts tab has lost its
    // earlier "/debts?friend=3" and starts again from "/debts" when it is selected.
    EXPECT_FALSE(r.branchBuilt(1));
    r.goBranch(1);
    EXPECT_EQ(r.currentLocation(), "/debts");
    EXPECT_EQ(r.branchStack(1).size(), 1u);

    // A redirect out of the shell on refresh drops the branches too.
    bool signedIn = true;
    Router gated(table(), options([&](const RedirectContext& c) -> std::optional<QString> {
                     if (!signedIn && c.matchedLocation != "/login") return QStringLiteral("/login");
                     return std::nullopt;
                 }));
    gated.go("/debts?friend=3");
    // While signed in the redirect has no objection, so this refresh leaves the branch in place.
    // It sets the baseline for the one below, which leads to "/login".
    gated.refresh();
    EXPECT_TRUE(gated.branchBuilt(1));
    signedIn = false;
    gated.refresh();
    EXPECT_EQ(gated.currentLocation(), "/login");
    EXPECT_FALSE(gated.branchBuilt(1));
}

TEST(Router, PushesThatEndOnAnErrorOrARedirectedTabKeepTheTabs) {
    // "/old-home" is not in the table. The global redirect still gets to see it and can send it on
    // before it would end as an unknown location.
    Router r(table(), options([](const RedirectContext& c) -> std::optional<QString> {
                 if (c.matchedLocation == "/old-home") return QStringLiteral("/home");
                 return std::nullopt;
             }));
    r.go("/debts?friend=3");
    r.push("/debts/4");
    EXPECT_TRUE(r.pop());

    // An unknown location pushed from a tab: the error page goes above the shell and back returns to the tab.
    r.push("/nope/x");
    EXPECT_EQ(screenOf(r), "error");
    EXPECT_TRUE(r.shellShown());
    EXPECT_TRUE(r.canPop());
    EXPECT_TRUE(r.pop());
    EXPECT_EQ(r.currentLocation(), "/debts?friend=3");

    // A push redirected to a tab's page switches to that tab instead of stacking a second copy on it.
    r.push("/old-home");
    EXPECT_EQ(r.currentLocation(), "/home");
    // The home tab is built with its single page, and the debts tab behind it keeps its filtered
    // page. The switch leaves no page to go back to.
    EXPECT_EQ(r.branchStack(0).size(), 1u);
    EXPECT_FALSE(r.canPop());
    EXPECT_EQ(r.branchStack(1).front().state.location, "/debts?friend=3");
}

namespace {
// A Qt message handler is a plain function and cannot capture, so the list to write to is reached
// through this pointer. While it is null, messages are dropped.
QStringList* capturedLog = nullptr;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (capturedLog) capturedLog->append(message);
}
}  // namespace

TEST(Router, LogLinesNameTheRouteNotTheLinkToken) {
    std::vector<RouteDef> routes = {
        {.pattern = "/home", .screen = "home", .branch = 0},
        {.pattern = "/pq/:token",
         .screen = "pay",
         .redirect = [](const RouteState& s) -> std::optional<QString> { return "/pq/" + *s.param("token") + "x"; }},
    };
    // The second route sends to itself with an x added each time (SECRETTOKENx, SECRETTOKENxx and
    // so on), so the chain never ends by itself. The router is built before the handler is
    // installed, which keeps anything logged during construction out of the list.
    Router r(RouteTable(std::move(routes)), options());
    QStringList log;
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    r.go("/pq/SECRETTOKEN?k=SECRETQUERY");
    // The handler is restored before the checks, because a failing ASSERT leaves the test at once.
    // The pointer would then refer to a local list that no longer exists.
    qInstallMessageHandler(previous);
    capturedLog = nullptr;

    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().contains("/pq/:token")) << log.front().toStdString();
    EXPECT_FALSE(log.front().contains("SECRET")) << log.front().toStdString();
    // A location no route matches is logged by its first segment alone.
    const RouteTable& t = r.table();
    // The first segment is kept, and "..." stands for whatever follows it. The query is left out
    // altogether, and a path with a single segment is shown as it is.
    EXPECT_EQ(loggableLocation(t, QUrl("/zz/SECRET?k=SECRET")), "/zz/...");
    EXPECT_EQ(loggableLocation(t, QUrl("/zz")), "/zz");
    EXPECT_EQ(loggableLocation(t, QUrl("/")), "/");
}

TEST(Router, ARequiredRecordOfAnotherTypeSendsTheNavigationToTheFallback) {
    std::vector<RouteDef> routes = {
        {.pattern = "/debts/:id", .screen = "debt"},
        {.pattern = "/debts/:id/edit",
         .screen = "edit",
         .requiresRecord = [](const std::any& a) { return std::any_cast<int>(&a) != nullptr; },
         .withoutRecord = [](const RouteState& s) { return "/debts/" + *s.param("id"); }},
    };
    Router r(RouteTable(std::move(routes)), options());
    // The record is a text where the route asks for an int, so withoutRecord supplies the location
    // instead. It takes the id from the path, which gives "/debts/3".
    r.go("/debts/3/edit", QStringLiteral("not an int"));
    EXPECT_EQ(r.currentLocation(), "/debts/3");
    EXPECT_FALSE(r.currentPage()->state.extra.has_value());  // the record belonged to the other location
    r.go("/debts/3/edit", 7);
    EXPECT_EQ(r.currentLocation(), "/debts/3/edit");
}

namespace {
// Keeps the pending result next to its router. result() moves the task out, so it can be called
// once. An empty any becomes nullopt, and a value of a type other than int makes the cast throw.
struct Pushed {
    Router& r;
    QCoro::Task<std::any> task;
    std::optional<int> result() {
        std::any value = testing_support::runTask(std::move(task));
        if (!value.has_value()) return std::nullopt;
        return std::any_cast<int>(value);
    }
};
}  // namespace

TEST(Router, APushedPageResultIsAwaitedUntilItIsPopped) {
    // Each case leaves the awaited page in another way. Only a pop that carries a value yields
    // one, and the other ways end the wait empty so that the caller does not hang. In the last
    // case pop(1) belongs to the page on top, and the awaited page receives 2.
    struct Case {
        const char* what;
        std::function<void(Router&)> leave;
        std::optional<int> expected;
    } cases[] = {
        {"popped with a value", [](Router& r) { r.pop(42); }, 42},
        {"popped without one", [](Router& r) { r.pop(); }, std::nullopt},
        {"the user's way back", [](Router& r) { r.back(); }, std::nullopt},
        {"replaced", [](Router& r) { r.replace("/users/b"); }, std::nullopt},
        {"dropped by go", [](Router& r) { r.go("/home"); }, std::nullopt},
        {"a page above it popped first, then it",
         [](Router& r) {
             r.push("/debts/9");
             r.pop(1);
             EXPECT_EQ(r.currentLocation(), "/users/a");
             r.pop(2);
         },
         2},
    };
    for (auto& c : cases) {
        Router r(table(), options());
        r.go("/home");
        // The navigation happens in the call itself and not when the task is awaited, so the
        // location can be checked right after it.
        Pushed pushed{r, r.pushForResult("/users/a")};
        ASSERT_EQ(r.currentLocation(), "/users/a") << c.what;
        c.leave(r);
        EXPECT_EQ(pushed.result(), c.expected) << c.what;
    }

    // A push that shows no new page (sent on to a tab) ends at once, empty.
    Router r(table(), options([](const RedirectContext& c) -> std::optional<QString> {
                 if (c.matchedLocation == "/users/home") return QStringLiteral("/home");
                 return std::nullopt;
             }));
    r.go("/home");
    Pushed toTab{r, r.pushForResult("/users/home")};
    // The redirect ends on the tab that is already shown, so no page exists that could be popped
    // later. Without an immediate end this wait would never finish.
    EXPECT_EQ(toTab.result(), std::nullopt);
}

TEST(Router, APopGuardKeepsThePageFromTheUsersWayBackOnly) {
    Router r(table(), options());
    r.go("/home");
    r.push("/users/a");
    bool mayLeave = false;
    // The guard is tied to the page by its key and is asked anew on each back(), so changing
    // mayLeave afterwards is enough to let the user go.
    r.setPopGuard(r.currentPage()->key, [&] { return mayLeave; });
    EXPECT_FALSE(r.back());
    EXPECT_EQ(r.currentLocation(), "/users/a");
    mayLeave = true;
    EXPECT_TRUE(r.back());
    EXPECT_EQ(r.currentLocation(), "/home");

    // The page's own pop asks no guard, and a guard goes with its page.
    r.push("/users/a");
    // This guard would refuse every time, yet pop() succeeds because it does not ask. The same
    // location pushed again is a new page without a guard, so back() works there.
    r.setPopGuard(r.currentPage()->key, [] { return false; });
    EXPECT_TRUE(r.pop());
    r.push("/users/a");
    EXPECT_TRUE(r.back());
    // Nothing to go back to.
    EXPECT_FALSE(r.back());
}
