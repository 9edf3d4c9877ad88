// Signing out on this device asks first, warns about unsent writes, and signs out only when confirmed while the
// asking screen still exists.
#include "app/core/session/confirm_sign_out.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/online_status.h"
#include "app/core/network/qt_transport.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::drainEvents;
using testing_support::runTask;

// A signed-in container with a sheet host whose open requests are recorded rather than shown.
// Members are built in the order written, so prefs must stay above container, whose initializer
// uses it, and host above the spy that watches it.
struct SignOut {
    testing_support::TestSession parts;
    std::shared_ptr<AppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    fw::ProviderContainer container;
    fw::SheetHost host;
    // Each row is one request to open a sheet: column 0 is the id that finish() needs, column 1
    // the sheet's URL and column 2 its properties.
    QSignalSpy opened{&host, &fw::SheetHost::openRequested};
    L10nViewModel screen;  // outside any scope its texts are English

    // unsent is only a count: 3 makes a list of three default-built items and 0 an empty list,
    // since the message under test depends on how many writes wait and not on what they hold.
    explicit SignOut(int unsent)
        : container(
              parts.with({appPrefsProvider.overrideWithValue(prefs),
                          outboxItemsProvider.overrideWith([unsent](fw::Ref&, fw::StreamSink<QList<OutboxItem>> sink) {
                              sink.add(QList<OutboxItem>(unsent));
                              return fw::StreamHandle();
                          })})) {
        // Set before a test starts the flow, because confirmSignOut is given no host and its
        // request has to reach this one.
        fw::setRootSheetHost(&host);
        testing_support::TestSession::signIn(container, testing_support::testUser(7));
        container.read(outboxItemsProvider);  // the outbox service keeps the list known while signed in
        // Lets queued work run, so the overridden list can arrive before a test asks to sign out.
        drainEvents();
    }
    // The root is a plain pointer to a member. The destructor body runs before the members are
    // destroyed, so the pointer is cleared while host still exists.
    ~SignOut() { fw::setRootSheetHost(nullptr); }
    // Reads the first recorded request, so a test must have seen one before calling this or
    // answer().
    QVariantMap sheet() const { return opened[0][2].toMap(); }
    void answer(const QVariant& value) { host.finish(opened[0][0].toInt(), value); }
};

// With 3 unsent writes the message is the warning, a blank line and then the usual text, and the
// button turns destructive. With 0 it is the usual text alone.
TEST(ConfirmSignOut, TheSheetWarnsAboutUnsentWritesAndTurnsDestructive) {
    struct Case {
        int unsent;
        QString message;
        bool destructive;
    };
    const QString body = QStringLiteral("Your data is safe, and it will all be here when you come back.");
    const Case cases[] = {
        {0, body, false},
        {3, QStringLiteral("Not sent yet: 3. Signing out deletes them from this phone.\n\n") + body, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unsent);
        SignOut s(c.unsent);
        // The flow stays suspended while the sheet is open, so the task is held here and finished
        // by runTask after the answer.
        auto flow = confirmSignOut(&s.screen, s.container);
        // An ASSERT and not an EXPECT, because the lines below index the first recorded request.
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.opened.count() == 1; }, 5000));
        EXPECT_EQ(s.opened[0][1].toUrl().fileName(), "ConfirmSheet.qml");
        EXPECT_EQ(s.sheet().value("title").toString(), "Sign out?");
        EXPECT_EQ(s.sheet().value("message").toString(), c.message);
        EXPECT_EQ(s.sheet().value("confirmLabel").toString(), "Sign out");
        EXPECT_EQ(s.sheet().value("destructive").toBool(), c.destructive);
        EXPECT_TRUE(s.sheet().value("mirrorIcon").toBool());  // the exit arrow turns with right-to-left layouts
        // Declining lets the flow end, so nothing is left waiting on the fixture when this round
        // destroys it.
        s.answer(false);
        runTask(std::move(flow));
    }
}

// Crosses the answer with the screen's lifetime. An invalid QVariant stands for a sheet closed
// without an answer and must count as a refusal, just like false.
TEST(ConfirmSignOut, OnlyAConfirmationWhileTheScreenExistsSignsOut) {
    struct Case {
        const char* name;
        QVariant answer;
        bool screenGone;
        bool signsOut;
    };
    const Case cases[] = {
        {"cancelled", false, false, false},
        {"dismissed", QVariant(), false, false},
        {"confirmed after the screen went", true, true, false},
        {"confirmed", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SignOut s(0);
        // On the heap rather than in the fixture, so that one case can destroy it while the sheet
        // is still open.
        auto* screen = new L10nViewModel();
        auto flow = confirmSignOut(screen, s.container);
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.opened.count() == 1; }, 5000));
        // Deleted after the sheet opened and before the answer, so the flow resumes with a
        // confirmation but no screen.
        if (c.screenGone) delete screen;
        s.answer(c.answer);
        runTask(std::move(flow));
        if (!c.screenGone) delete screen;
        // Account 7 came from the fixture's sign-in. It must still be there in the first three
        // cases and be gone in the last.
        EXPECT_EQ(accountIdOf(s.container.read(sessionProvider)), c.signsOut ? std::nullopt : std::optional<qint64>(7));
        // The repository's call list is checked too, so a logout request sent without a change of
        // state would also fail the test.
        EXPECT_EQ(s.parts.auth->calls.contains("logout"), c.signsOut);
    }
}

// Answers wifi at once, so the REST client's view of the connection does not depend on the machine
// running the test.
class Online : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

// Over the fake product API: the confirmed sign-out reaches POST "/auth/logout" with the account's token.
TEST(ConfirmSignOut, AConfirmedSignOutLogsOutAtTheServer) {
    // Declared before product and container, so the server outlives both of them.
    fake_api::FakeApiServer server;
    ASSERT_TRUE(server.start());
    fake_api::ProductApi product(server);
    product.auth().addDemoAccounts();
    testing_support::TestSession parts;
    // The auth repository is not overridden, so login and logout go through the app's own client
    // and QtTransport to the local server.
    fw::ProviderContainer container({
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(parts.tokens)),
        accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(parts.cleaner)),
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        transportProvider.overrideWithValue(std::shared_ptr<Transport>(std::make_shared<QtTransport>())),
        apiBaseUrlProvider.overrideWithValue(server.apiUrl()),
        connectivityMonitorProvider.overrideWithValue(std::shared_ptr<ConnectivityMonitor>(std::make_shared<Online>())),
        outboxItemsProvider.overrideWith([](fw::Ref&, fw::StreamSink<QList<OutboxItem>> sink) {
            sink.add({});
            return fw::StreamHandle();
        }),
    });
    auto session = testing_support::TestSession::settled(container);
    // The inner runTask gets the login answer from the server and the outer one hands it to the
    // session.
    runTask(session->signIn(
        runTask(container.read(authRepositoryProvider)
                    ->login(QStringLiteral("shilan@example.com"), fake_api::AuthRoutes::kDemoPassword))));
    ASSERT_EQ(accountIdOf(container.read(sessionProvider)), 1);
    const QString token = server.requests().last().bearer();

    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    L10nViewModel screen;
    auto flow = confirmSignOut(&screen, container);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1; }, 5000));
    EXPECT_EQ(product.auth().logouts(), 0);  // nothing is sent before the answer
    host.finish(opened[0][0].toInt(), true);
    runTask(std::move(flow));
    // host is a local variable, so the root pointer is cleared before it goes out of scope.
    fw::setRootSheetHost(nullptr);

    EXPECT_EQ(product.auth().logouts(), 1);
    // The path includes the prefix of the API base URL, and being last shows that no request
    // followed the logout.
    EXPECT_EQ(server.requests().last().rawPath, "/api/v1/auth/logout");
    EXPECT_EQ(container.read(sessionProvider), kSignedOut);
    EXPECT_FALSE(product.accepts(token) && product.auth().accountOf(token).has_value());
}

}  // namespace
