// The social sign-in section on screen, and the sign-out confirmation answered from the keyboard.
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/session/confirm_sign_out.h"
#include "app/features/app_config/application/app_config_state.h"
#include "app/features/auth/data/google_auth.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/test_session.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Stands in for Google with a fixed availability. idToken() ends at once without a token, so no
// real sign-in can start from these tests.
class StillGoogle : public GoogleAuth {
public:
    explicit StillGoogle(GoogleAvailability a) : available(a) {}
    GoogleAvailability available;
    GoogleAvailability availability() const override { return available; }
    QCoro::Task<std::optional<QString>> idToken() override { co_return std::nullopt; }
};

TEST(SocialSignInSection, ShowsNothingAtAllWithoutAGoogleButtonAndNeverApple) {
    struct Case {
        const char* name;
        bool googleSwitch;
        GoogleAvailability availability;
        bool shown;
    };
    // The button needs both the app's switch and a usable platform. Ready but switched off hides
    // it, and so does switched on but hidden. Not configured is different: the button is still
    // shown.
    const Case cases[] = {
        {"ready", true, GoogleAvailability::ready, true},
        {"not configured", true, GoogleAvailability::notConfigured, true},
        {"switched off", false, GoogleAvailability::ready, false},
        {"hidden", true, GoogleAvailability::hidden, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new engine and window, so providers overridden for one row cannot reach
        // the next.
        QObject owner;
        QmlHarness harness(QSize(800, 600));
        FixtureContext context{"en", false, 800, &owner, &harness.engine()};
        AppFeatures features;
        features.google = c.googleSwitch;
        features.apple = true;  // the Apple switch changes nothing on this build
        // The scope must exist before the section is loaded, since the section takes its switches
        // and availability from these overrides. It is tied to the engine through `context`, which
        // is why no variable is kept.
        new FixtureScope(context, {appFeaturesProvider.overrideWithValue(features),
                                   googleAuthProvider.overrideWithValue(
                                       std::shared_ptr<GoogleAuth>(std::make_shared<StillGoogle>(c.availability)))});
        QQuickItem* section = harness.load(kivoraQml("Auth/widgets/SocialSignInSection.qml"));
        ASSERT_NE(section, nullptr) << harness.warnings().join("\n").toStdString();
        harness.settle();
        EXPECT_EQ(section->isVisible(), c.shown);
        // A hidden section must also ask for no height, or the form around it would keep an empty
        // gap. In the "switched off" row, for example, both sides are false only if the implicit
        // height is 0.
        EXPECT_EQ(section->implicitHeight() > 0, c.shown);  // as root the harness sizes it to the window
        auto* divider = findItem(section, QStringLiteral("socialOrDivider"));
        auto* google = findItem(section, QStringLiteral("googleButton"));
        auto* apple = findItem(section, QStringLiteral("appleButton"));
        // All three items exist in every row, shown or not. A null here means a renamed item, not
        // a hidden one, so it ends the test before the visibility checks.
        ASSERT_TRUE(divider && google && apple);
        EXPECT_EQ(divider->isVisible(), c.shown);
        EXPECT_EQ(google->isVisible(), c.shown);
        EXPECT_FALSE(apple->isVisible());
        if (c.shown) EXPECT_EQ(google->property("label").toString(), "Continue with Google");
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
}

TEST(ConfirmSignOut, NothingUnsentGivesAPlainSheetThatEnterConfirmsOnTheDesktop) {
    testing_support::TestSession parts;
    QObject owner;
    QmlHarness harness(QSize(1280, 800));
    FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
    // The outbox is replaced by a stream that gives one empty list. That list says nothing is
    // waiting to be sent, which is the case that leads to the plain sheet; the handle returned has
    // nothing to clean up.
    auto* scope = new FixtureScope(
        context, parts.with({outboxItemsProvider.overrideWith([](fw::Ref&, fw::StreamSink<QList<OutboxItem>> sink) {
            sink.add({});
            return fw::StreamHandle();
        })}));
    // There must be a session to end: without it the signed-out check at the end would hold from
    // the start.
    testing_support::TestSession::signIn(scope->container(), testing_support::testUser(7));
    auto* host = new fw::SheetHost(scope);
    // The root host is global to the process, so it is set back to null at the end, before later
    // tests could open a sheet on this one.
    fw::setRootSheetHost(host);
    QObject asker;
    // `asker` is a plain QObject that QML did not create. Giving it the root context links it to
    // the engine, as an item on a real page would be.
    QQmlEngine::setContextForObject(&asker, harness.engine().rootContext());
    ASSERT_NE(harness.load(kivoraQml("OverlayPreview.qml"), {{"host", QVariant::fromValue<QObject*>(host)}}), nullptr);
    harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    harness.settle();

    // The task stays unfinished while the sheet waits for an answer. It is kept in a variable so
    // the test can press a key in the meantime and then ask whether it has ended.
    auto flow = confirmSignOut(&asker, scope->container());
    harness.settle();
    // Searched from the window's content item, because a sheet lies over the page and need not be
    // inside the loaded root.
    auto* sheet = findItem(harness.window().contentItem(), QStringLiteral("confirmSheet"));
    ASSERT_NE(sheet, nullptr) << harness.warnings().join("\n").toStdString();
    EXPECT_FALSE(sheet->property("destructive").toBool());
    EXPECT_EQ(sheet->property("message").toString(), "Your data is safe, and it will all be here when you come back.");
    // No button is clicked or focused first: the open sheet itself must take Return as its
    // confirmation.
    harness.keySettled(Qt::Key_Return);
    // Signing out goes on after the sheet is answered, so this waits up to five seconds for the
    // whole flow before the session and the logout call are checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return flow.isReady(); }, 5000));
    EXPECT_EQ(scope->container().read(sessionProvider), kSignedOut);
    EXPECT_TRUE(parts.auth->calls.contains("logout"));
    fw::setRootSheetHost(nullptr);
}

}  // namespace
