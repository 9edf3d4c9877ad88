#include "app/features/auth/application/auth_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/auth/application/session.h"
#include "framework/async/detach.h"

namespace {
// The refresh's failure is ignored: the next revalidation asks again.
QCoro::Task<void> refreshIgnoringFailure(std::shared_ptr<Session> session) {
    try {
        co_await session->refreshUser();
    } catch (const ApiException&) {
    }
}
}  // namespace

void registerAuth(AppRegistry& registry) {
    const QString first = QStringLiteral("qrc:/qt/qml/Kivora/Onboarding/");
    registry.addScreen(QStringLiteral("SplashScreen"), first + QStringLiteral("SplashScreen.qml"));
    registry.addScreen(QStringLiteral("LanguageScreen"), first + QStringLiteral("LanguageScreen.qml"));
    registry.addScreen(QStringLiteral("OnboardingScreen"), first + QStringLiteral("OnboardingScreen.qml"));
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/Auth/");
    registry.addScreen(QStringLiteral("WelcomeScreen"), base + QStringLiteral("WelcomeScreen.qml"));
    registry.addScreen(QStringLiteral("LoginScreen"), base + QStringLiteral("LoginScreen.qml"));
    registry.addScreen(QStringLiteral("CodeSignInScreen"), base + QStringLiteral("CodeSignInScreen.qml"));
    registry.addScreen(QStringLiteral("ForgotPasswordScreen"), base + QStringLiteral("ForgotPasswordScreen.qml"));
    registry.addScreen(QStringLiteral("ResetPasswordScreen"), base + QStringLiteral("ResetPasswordScreen.qml"));
    registry.addScreen(QStringLiteral("RegisterScreen"), base + QStringLiteral("account_steps/RegisterScreen.qml"));
    registry.addScreen(QStringLiteral("VerifyScreen"), base + QStringLiteral("account_steps/VerifyScreen.qml"));
    registry.addScreen(QStringLiteral("ChooseUsernameScreen"), base + QStringLiteral("account_steps/ChooseUsernameScreen.qml"));
    registry.refreshTargets().addAction("sessionRefreshUser", [](fw::ProviderContainer& c) {
        if (!c.exists(sessionProvider)) return;
        auto session = c.read(sessionProvider.notifier());
        if (!session->user()) return;
        fw::detach(refreshIgnoringFailure(std::move(session)), "[kivora.session] user refresh");
    });
}
