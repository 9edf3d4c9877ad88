/*
 * Checks where a user ends up for a given location, from the bare gate function to a running
 * router. resolveRedirect takes launch flags, location, remembered link and session, and answers
 * with a new location or with nothing to stay put. AppRedirector adds memory to it: a deep link is
 * kept until the account is ready and dropped when another account takes over. AppRouter combines
 * the redirector with the route table; its tests change flags or session through captured
 * references and then call refresh() to have the gates applied again. Links made by the route
 * builders are read back through the table.
 */
#include "app/core/routing/app_router.h"
#include "app/core/routing/route_redirect.h"
#include "app/core/routing/routes.h"
#include "app/features/security/domain/pin_flow_mode.h"

#include <gtest/gtest.h>

namespace {

// A user who passes every gate: beyond the id only emailVerified is set, and the remaining
// defaults ask for nothing more. Tests copy it and switch on the one condition they need.
GateUser readyUser(qint64 id = 1) {
    GateUser u;
    u.id = id;
    u.emailVerified = true;
    return u;
}

// The first flag is the chosen language, the second the onboarding. kLanguage therefore passes the
// language gate and stops at /onboarding, and kSeen passes both.
const LaunchFlagsState kFresh{false, false};
const LaunchFlagsState kLanguage{true, false};
const LaunchFlagsState kSeen{true, true};

}  // namespace

// The rows follow the order of the gates: restoring session, language, onboarding, sign-in,
// verification, account type, username, survey, and last the ready user. An earlier gate hides the
// later ones, so moving one changes which screen a user with several unmet conditions sees.
TEST(ResolveRedirect, EveryGateInOrder) {
    GateUser unverified = readyUser();
    unverified.emailVerified = false;
    // Email and phone are alternatives: one verified contact is enough to pass the gate.
    GateUser phoneOnly = readyUser();
    phoneOnly.emailVerified = false;
    phoneOnly.phoneVerified = true;
    GateUser needsType = readyUser();
    needsType.needsAccountType = true;
    needsType.requiresUsername = true;  // the first unmet condition wins
    GateUser needsName = readyUser();
    needsName.requiresUsername = true;
    GateUser needsSurvey = readyUser();
    needsSurvey.needsAcquisitionSurvey = true;

    // An empty expected value means the user stays where they are. That matters on the gate's own
    // screen, since a gate that kept redirecting to the current location would never settle.
    struct Case {
        const char* what;
        LaunchFlagsState flags;
        QString location;
        std::optional<QString> remembered;
        GateSession session;
        std::optional<QString> expected;
    } cases[] = {
        {"restoring goes to splash", kSeen, "/home", std::nullopt, GateSession::restoring(), "/splash"},
        {"restoring stays on splash", kFresh, "/splash", std::nullopt, GateSession::restoring(), std::nullopt},
        {"no language", kFresh, "/splash", std::nullopt, GateSession::signedOut(), "/language"},
        {"no language, even signed in", kFresh, "/home", std::nullopt, GateSession::signedIn(readyUser()), "/language"},
        {"on language stays", kFresh, "/language", std::nullopt, GateSession::signedOut(), std::nullopt},
        {"onboarding not seen", kLanguage, "/language", std::nullopt, GateSession::signedOut(), "/onboarding"},
        {"onboarding stays", kLanguage, "/onboarding", std::nullopt, GateSession::signedOut(), std::nullopt},
        {"signed-out route stays", kSeen, "/register", std::nullopt, GateSession::signedOut(), std::nullopt},
        {"reset password stays", kSeen, "/reset-password", std::nullopt, GateSession::signedOut(), std::nullopt},
        {"home while signed out", kSeen, "/home", std::nullopt, GateSession::signedOut(), "/welcome"},
        {"onboarding once seen", kSeen, "/onboarding", std::nullopt, GateSession::signedOut(), "/welcome"},
        {"unverified", kSeen, "/home", std::nullopt, GateSession::signedIn(unverified), "/verify"},
        {"unverified stays", kSeen, "/verify", std::nullopt, GateSession::signedIn(unverified), std::nullopt},
        {"phone verified is enough", kSeen, "/home", std::nullopt, GateSession::signedIn(phoneOnly), std::nullopt},
        {"account type first", kSeen, "/home", std::nullopt, GateSession::signedIn(needsType), "/account-type"},
        {"username even from home", kSeen, "/home", std::nullopt, GateSession::signedIn(needsName), "/choose-username"},
        {"survey", kSeen, "/debts/4", std::nullopt, GateSession::signedIn(needsSurvey), "/survey"},
        {"ready leaves choose-username", kSeen, "/choose-username", std::nullopt, GateSession::signedIn(readyUser()),
         "/home"},
        {"ready on an entry route", kSeen, "/welcome", std::nullopt, GateSession::signedIn(readyUser()), "/home"},
        {"ready goes to the remembered link", kSeen, "/splash", QString("/pq/abc"), GateSession::signedIn(readyUser()),
         "/pq/abc"},
        {"ready elsewhere stays", kSeen, "/debts/9", QString("/pq/abc"), GateSession::signedIn(readyUser()),
         std::nullopt},
    };
    // Two rows with kFresh show the order. A restoring session on /splash stays there although no
    // language is chosen, so restoring comes before the flags. A signed-in ready user on /home
    // goes to /language, so the flags come before the account.
    for (const auto& c : cases) {
        EXPECT_EQ(resolveRedirect(c.flags, c.location, c.remembered, c.session), c.expected) << c.what;
    }
}

TEST(ResolveRedirect, DeepLinkPrefixes) {
    // The prefix has to be a whole path segment with something after it.
    for (const char* yes : {"/u/x", "/n/1/debts", "/pq/tok", "/d/ref/9", "/d/t"})
        EXPECT_TRUE(isDeepLinkLocation(yes)) << yes;
    // "/u" and "/n" have nothing behind the prefix, while "/users/x" and "/pqx/1" merely begin
    // with the same letters.
    for (const char* no : {"/u", "/users/x", "/debts/1", "/pqx/1", "/", "/n"})
        EXPECT_FALSE(isDeepLinkLocation(no)) << no;
}

TEST(AppRedirector, RemembersADeepLinkUntilTheAccountIsReady) {
    // The redirector gets functions that read these variables by reference, so assigning a new
    // session below is enough to change its next answer.
    LaunchFlagsState flags = kSeen;
    GateSession session = GateSession::signedOut();
    AppRedirector r([&] { return flags; }, [&] { return session; });

    EXPECT_EQ(r.redirect(QUrl("/pq/tok"), "/pq/tok"), QString("/welcome"));
    EXPECT_EQ(r.rememberedLink(), QString("/pq/tok"));
    EXPECT_EQ(r.redirect(QUrl("/d/newer"), "/d/newer"), QString("/welcome"));
    EXPECT_EQ(r.rememberedLink(), QString("/d/newer"));  // a newer link replaces the older

    // With the account ready, /welcome is an entry route to be left, and the remembered link takes
    // the place of /home. It is handed out once; kept any longer, it would pull the user back on a
    // later visit to an entry route.
    session = GateSession::signedIn(readyUser());
    EXPECT_EQ(r.redirect(QUrl("/welcome"), "/welcome"), QString("/d/newer"));
    EXPECT_FALSE(r.rememberedLink());  // handed out: forgotten
    EXPECT_EQ(r.redirect(QUrl("/d/newer"), "/d/newer"), std::nullopt);
}

TEST(AppRedirector, AnotherAccountForgetsTheLink) {
    GateSession session = GateSession::signedOut();
    AppRedirector r([] { return kSeen; }, [&] { return session; });
    r.redirect(QUrl("/u/person"), "/u/person");
    // Signing in is itself a change from no account to an id. Forgetting the link here would lose
    // every link opened before the sign-in.
    r.accountChanged(std::nullopt, 5);  // from none to an id forgets nothing
    EXPECT_TRUE(r.rememberedLink());
    r.accountChanged(5, 6);
    EXPECT_FALSE(r.rememberedLink());
}

TEST(AppRedirector, WidgetAndInviteLinks) {
    GateSession session = GateSession::signedOut();
    QStringList remembered;
    DeepLinkHooks hooks;
    hooks.widgetLinkLocation = widgetLinkLocation;
    // Answers with a fixed code whatever follows /c/, so the results below prove that the
    // redirector uses the hook's code and not the text in the link.
    hooks.inviteCodeFromUri = [](const QUrl& u) -> std::optional<QString> {
        if (u.path().startsWith("/c/")) return QStringLiteral("KV-ABC123");
        return std::nullopt;
    };
    hooks.rememberInvitation = [&](fw::ProviderContainer&, const QString& code) { remembered << code; };
    AppRedirector r([] { return kSeen; }, [&] { return session; }, hooks);
    fw::ProviderContainer container;
    // rememberInvitation takes a container, so one is bound before the first redirect that may
    // call it.
    r.bindContainer(&container);

    // The id keeps its percent encoding on the way into the new location: decoding it without
    // encoding it again would put a bare space into the path. An unknown widget link ends on
    // /home.
    EXPECT_EQ(r.redirect(QUrl("kivora://w/debt/a%20b"), "a%20b"), QString("/debts/a%20b"));
    EXPECT_EQ(r.redirect(QUrl("kivora://w/other"), "/other"), QString("/home"));
    // The id is decoded once: "%25" stays a literal percent sign, an encoded slash stays inside the id.
    const std::pair<const char*, const char*> widgetIds[] = {
        {"kivora://w/debt/a%2541", "/debts/a%2541"},
        {"kivora://w/debt/a%2Fb", "/debts/a%2Fb"},
        {"kivora://w/debt/a%252Fb", "/debts/a%252Fb"},
        {"kivora://w/debt/a/b", "/home"},
        {"kivora://w/debt/new", "/debts"},  // never the create form
        {"kivora://w/debt/%6Eew", "/debts"},
    };
    // Traced for a%2541: decoded once it is a%41, and encoded again it is a%2541. A second
    // decoding would turn %41 into A and open another debt. In the same way %6Eew decodes to new,
    // so it gets the list like the plain spelling.
    for (auto [link, location] : widgetIds) EXPECT_EQ(widgetLinkLocation(QUrl(link)), QString(location)) << link;
    const AppRegistry none;
    // The table's half of the same rule: reading the location back decodes it once more, to a%41
    // and not to aA.
    EXPECT_EQ(AppRouteTable(none).table().stateFor(QUrl("/debts/a%2541"), {}).param("id"), QString("a%41"));

    // Not ready: the code is parked, the link itself is not remembered.
    EXPECT_EQ(r.redirect(QUrl("https://kivora.app/c/abc123"), "/c/abc123"), QString("/welcome"));
    EXPECT_EQ(remembered, QStringList{"KV-ABC123"});
    EXPECT_FALSE(r.rememberedLink());

    // For a ready account the same link leads to the claim path with the hook's code. Asking again
    // from that path must give no redirect, otherwise the claim would redirect to itself.
    session = GateSession::signedIn(readyUser());
    EXPECT_EQ(r.redirect(QUrl("https://kivora.app/c/abc123"), "/c/abc123"), QString("/c/KV-ABC123"));
    EXPECT_EQ(r.redirect(QUrl("/c/KV-ABC123"), "/c/KV-ABC123"), std::nullopt);  // already the in-app claim path
}

TEST(Routes, EncodeEveryComponent) {
    EXPECT_EQ(Routes::userProfile("a b"), "/users/a%20b");
    EXPECT_EQ(Routes::debt("7", QString("x&y")), "/debts/7?entry=x%26y");
    EXPECT_EQ(Routes::debt("7"), "/debts/7");
    // Unencoded, the & would end the name after "Ali " and start another parameter, and a + in a
    // query is often read as a space. Hence %26 and %2B.
    EXPECT_EQ(Routes::debtsWith(12, "Ali & Sara+"), "/debts?friend=12&name=Ali%20%26%20Sara%2B");
    // The flag tells the side of the debt: true lists those where the user is the lender, false
    // those where the user is the borrower.
    EXPECT_EQ(Routes::debtsOwed("IQD", true), "/debts?currency=IQD&role=lender&status=active");
    EXPECT_EQ(Routes::debtsOwed("USD", false), "/debts?currency=USD&role=borrower&status=active");
    EXPECT_EQ(Routes::payByQr("a/b"), "/pq/a%2Fb");  // a scanned token never reaches another route
    EXPECT_EQ(Routes::customer(5), "/friends/customers/5");
    // The query does not matter for a tab, but a deeper path does: /debts/1 is a page of its own.
    EXPECT_TRUE(Routes::isTab("/debts?friend=1"));
    EXPECT_FALSE(Routes::isTab("/debts/1"));

    // What a builder makes, the table reads back unchanged.
    const AppRegistry none;
    const AppRouteTable routes(none);
    const fw::RouteTable& table = routes.table();
    // The slash travels as %2F, so the token stays a single segment and fits /pq/:token; the
    // parameter then comes back as a/b.
    const auto state = table.stateFor(QUrl(Routes::payByQr("a/b")), {});
    EXPECT_EQ(state.pattern, "/pq/:token");
    EXPECT_EQ(state.param("token"), QString("a/b"));
    // An id that spells the create form's segment opens the list, never the form.
    EXPECT_EQ(table.stateFor(QUrl(Routes::debt("new")), {}).pattern, "/debts");
    EXPECT_EQ(table.stateFor(QUrl(Routes::debt("new", QString("e"))), {}).pattern, "/debts");
    // The comparison is case-sensitive: New is an ordinary id and opens the debt page.
    EXPECT_EQ(table.stateFor(QUrl(Routes::debt("New")), {}).pattern, "/debts/:id");
    const auto user = table.stateFor(QUrl(Routes::userProfile("x y")), {});
    EXPECT_EQ(user.param("username"), QString("x y"));
}

namespace {
// Has no content because only its type counts: the router compares the type held in the std::any
// with the one registered for the route.
struct FakeDebt {};
}  // namespace

TEST(AppRouter, ColdStartThroughTheGatesAndTableRedirects) {
    // Starts with neither flags nor a settled session. Each later step changes one value and calls
    // refresh(), because assigning a plain variable notifies nobody.
    LaunchFlagsState flags = kFresh;
    GateSession session = GateSession::restoring();
    // The debts feature registers what stands for a debt; a record of another type counts as absent.
    auto registry = std::make_shared<AppRegistry>();
    registry->addRecordType<FakeDebt>(PassedRecord::debt);
    registry->addRecordType<PinFlowMode>(PassedRecord::pinFlowMode);
    AppRouter app([&] { return flags; }, [&] { return session; }, registry);
    auto& r = app.router();
    EXPECT_EQ(r.currentLocation(), "/splash");
    session = GateSession::signedOut();
    app.refresh();
    EXPECT_EQ(r.currentLocation(), "/language");
    flags.languageChosen = true;
    app.refresh();
    EXPECT_EQ(r.currentLocation(), "/onboarding");
    flags.onboardingSeen = true;
    app.refresh();
    EXPECT_EQ(r.currentLocation(), "/welcome");

    session = GateSession::signedIn(readyUser());
    app.refresh();
    EXPECT_EQ(r.currentLocation(), "/home");
    EXPECT_TRUE(r.shellShown());

    // An empty record stands for a location opened without one, as from a link. The int passed to
    // /debts/5/reschedule is a record of the wrong type and ends on /debts/5, just as a missing
    // one does for /edit.
    struct Case {
        QString location;
        std::any record;
        QString expected;
    } cases[] = {
        {"/qr?tab=other", {}, "/qr?tab=other"},
        {"/debts/5/edit", {}, "/debts/5"},
        {"/debts/5/edit", FakeDebt{}, "/debts/5/edit"},
        {"/debts/5/reschedule", 3, "/debts/5"},
        {"/payment-qr/9", {}, "/home"},
        {"/profile/app-lock/pin", {}, "/profile/app-lock"},  // no link opens the PIN flow
        {"/profile/app-lock/pin", PinFlowMode::change, "/profile/app-lock/pin"},
        {"/profile/reports/nothing", {}, "/profile/reports"},
        {"/profile/reports/monthly?month=2024-13", {}, "/profile/reports/monthly?month=2024-13"},
        {"/c/zz", {}, "/c/zz"},
    };
    // Going to /home first gives each row the same starting point, so no result depends on the
    // page the previous row left open.
    for (auto& c : cases) {
        r.go("/home");
        r.push(c.location, c.record);
        EXPECT_EQ(r.currentLocation(), c.expected) << c.location.toStdString();
    }
    // Relies on /c/zz being the last row above, since its page is still the current one. A row
    // added after it would break this check.
    const auto* page = r.currentPage();
    EXPECT_EQ(r.table().at(page->routeIndex).name, "ClaimInvitationScreen");
    r.push("/debts/new");
    EXPECT_TRUE(r.table().at(r.currentPage()->routeIndex).formPage);
    EXPECT_EQ(r.table().at(r.currentPage()->routeIndex).formWidth, 720);
    // The entry at the bottom of the root stack asks for no data, whereas the page shown at /home
    // has keys of its own, as the next test checks.
    EXPECT_EQ(app.routes().revalidationKeys(r.rootStack().front()), DataKeySet{});
}

TEST(AppRouter, RevalidationKeysFollowThePage) {
    AppRouter app([] { return kSeen; }, [] { return GateSession::signedIn(readyUser()); });
    auto& r = app.router();
    r.go("/debts/42?entry=1");
    // The key comes from the id in the path; the entry parameter adds nothing to the set.
    EXPECT_EQ(app.routes().revalidationKeys(*r.currentPage()), DataKeySet{DataKey::debt("42")});
    r.go("/home");
    EXPECT_TRUE(app.routes().revalidationKeys(*r.currentPage()).contains(DataKeys::dashboard));
}

TEST(AppRouter, TabStateDoesNotOutliveTheAccount) {
    GateSession session = GateSession::signedIn(readyUser(5));
    AppRouter app([] { return kSeen; }, [&] { return session; });
    auto& r = app.router();
    app.refresh();
    // Leaves a filter with a person's name in the debts tab of account 5, the state that must be
    // gone for account 6.
    r.go(Routes::debtsWith(3, "Ali"));
    EXPECT_EQ(r.currentPage()->state.query("name"), QString("Ali"));

    // The account change is reported before refresh(), in both directions, as the redirector is
    // told of it separately from the session it reads.
    session = GateSession::signedOut();
    app.redirector().accountChanged(5, std::nullopt);
    app.refresh();
    EXPECT_EQ(r.currentLocation(), "/welcome");
    session = GateSession::signedIn(readyUser(6));
    app.redirector().accountChanged(std::nullopt, 6);
    app.refresh();
    EXPECT_EQ(r.currentLocation(), "/home");
    // Switching to the tab is the actual test: a tab that still held its last location would show
    // account 6 the filter for Ali. It has to open at plain /debts with no query.
    r.goBranch(int(MainTab::debts));
    EXPECT_EQ(r.currentLocation(), "/debts");
    EXPECT_TRUE(r.currentPage()->state.queryParameters.isEmpty());
}
