/*
 * Enters the account screens into the app's registry, together with the ports they need and an
 * action that fetches the signed-in user again. Registration itself makes no request: the action
 * runs later, on the container it is handed, and does not wait for the answer.
 */
#include "app/features/auth/application/auth_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/core/session/session.h"
#include "app/features/auth/application/auth_ports.h"
#include "framework/async/detach.h"

namespace {
// The refresh's failure is ignored: the next revalidation asks again.
QCoro::Task<void> refreshIgnoringFailure(std::shared_ptr<Session> session) {
    // Only ApiException is dropped; any other exception leaves through the task to the detach that
    // started it.
    try {
        co_await session->refreshUser();
    } catch (const ApiException&) {}
}
}  // namespace

void registerAuth(AppRegistry& registry) {
    registry.needs<PendingInvitePorts>();
    registry.needs<WelcomeInvitationPorts>();
    const QString first = QStringLiteral("qrc:/qt/qml/Kivora/Onboarding/");
    registry.addScreen(Screen::splash, first + QStringLiteral("SplashScreen.qml"));
    registry.addScreen(Screen::language, first + QStringLiteral("LanguageScreen.qml"));
    registry.addScreen(Screen::onboarding, first + QStringLiteral("OnboardingScreen.qml"));
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/Auth/");
    registry.addScreen(Screen::welcome, base + QStringLiteral("WelcomeScreen.qml"));
    registry.addScreen(Screen::login, base + QStringLiteral("LoginScreen.qml"));
    registry.addScreen(Screen::codeSignIn, base + QStringLiteral("CodeSignInScreen.qml"));
    registry.addScreen(Screen::forgotPassword, base + QStringLiteral("ForgotPasswordScreen.qml"));
    registry.addScreen(Screen::resetPassword, base + QStringLiteral("ResetPasswordScreen.qml"));
    registry.addScreen(Screen::registerAccount, base + QStringLiteral("account_steps/RegisterScreen.qml"));
    registry.addScreen(Screen::verify, base + QStringLiteral("account_steps/VerifyScreen.qml"));
    registry.addScreen(Screen::chooseUsername, base + QStringLiteral("account_steps/ChooseUsernameScreen.qml"));
    registry.refreshTargets().addAction("sessionRefreshUser", [](fw::ProviderContainer& c) {
        // Reading the provider would build the session and so start a restore; a mere data refresh
        // must not do that.
        if (!c.exists(sessionProvider)) return;
        auto session = c.read(sessionProvider.notifier());
        if (!session->user()) return;
        // The task takes over the shared pointer, so the session object lives until the request
        // ends.
        fw::detach(refreshIgnoringFailure(std::move(session)), "[kivora.session] user refresh");
    });
}
