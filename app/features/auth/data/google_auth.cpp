/*
 * Decides whether Google sign-in can be offered on a platform, builds the text of a failed sign-in
 * and provides the shared GoogleAuth object. The provider hands the build's desktop client id and
 * secret, with a reader for the language, to DesktopGoogleAuth.
 */
#include "app/features/auth/data/google_auth.h"

#include "app/build_constants.h"
#include "app/core/l10n/language_settings.h"
#include "app/features/auth/data/desktop/google_desktop_auth.h"

GooglePlatform runningGooglePlatform() { return GooglePlatform::windows; }

GoogleAvailability googleAvailability(const QString& mobileClient, GooglePlatform platform, const QString& serverClient,
                                      const QString& desktopClientId, const QString& desktopClientSecret) {
    // Only the android and iOS branches use this. On iOS an empty mobile client hides sign-in
    // before the server client counts; with a mobile client but no server client the answer is
    // notConfigured.
    const auto serverReady = serverClient.isEmpty() ? GoogleAvailability::notConfigured : GoogleAvailability::ready;
    switch (platform) {
    case GooglePlatform::android: return serverReady;
    case GooglePlatform::iOS: return mobileClient.isEmpty() ? GoogleAvailability::hidden : serverReady;
    case GooglePlatform::windows:
        return desktopClientId.isEmpty() || desktopClientSecret.isEmpty() ? GoogleAvailability::notConfigured
                                                                          : GoogleAvailability::ready;
    case GooglePlatform::other: break;
    }
    return GoogleAvailability::hidden;
}

// what_ is built by text(), which reads reason_ and detail_, so it must stay declared after both:
// members are initialised in declaration order.
GoogleSignInFailed::GoogleSignInFailed(QString reason, std::optional<QString> detail)
    : reason_(std::move(reason)), detail_(std::move(detail)), what_(text().toStdString()) {}

QString GoogleSignInFailed::text() const {
    return detail_ ? QStringLiteral("GoogleSignInFailed(%1: %2)").arg(reason_, *detail_)
                   : QStringLiteral("GoogleSignInFailed(%1)").arg(reason_);
}

const fw::Provider<std::shared_ptr<GoogleAuth>> googleAuthProvider(
    "googleAuthProvider",
    [](fw::Ref& ref) -> std::shared_ptr<GoogleAuth> {
        auto language = ref.reader(languageProvider, AppLanguage::ckb);
        return std::make_shared<DesktopGoogleAuth>(QString::fromUtf8(build_constants::googleDesktopClientId),
                                                   QString::fromUtf8(build_constants::googleDesktopClientSecret),
                                                   std::move(language));
    },
    fw::Lifetime::Kept);
