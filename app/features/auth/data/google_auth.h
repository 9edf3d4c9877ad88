#pragma once
// The Google identity proof for signing in: an ID token from Google's consent flow, or none when the user said no.
// The desktop flow (data/desktop/google_desktop_auth.h) is the one implementation.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <string>

enum class GoogleAvailability { ready, notConfigured, hidden };

// The platforms of the availability table. This desktop build runs as `windows` (the Linux build stands in for it).
enum class GooglePlatform { android, iOS, windows, other };

// The platform this build runs as.
GooglePlatform runningGooglePlatform();

// Whether Google sign-in can run: on the desktop only with both desktop client settings.
GoogleAvailability googleAvailability(const QString& mobileClient, GooglePlatform platform, const QString& serverClient,
                                      const QString& desktopClientId = {}, const QString& desktopClientSecret = {});

// A failed sign-in. The detail never carries a code, verifier, secret or token.
class GoogleSignInFailed : public std::exception {
public:
    GoogleSignInFailed(QString reason, std::optional<QString> detail = std::nullopt);
    const QString& reason() const { return reason_; }
    const std::optional<QString>& detail() const { return detail_; }
    // "GoogleSignInFailed(<reason>: <detail>)", or "GoogleSignInFailed(<reason>)" without a detail.
    QString text() const;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString reason_;
    std::optional<QString> detail_;
    std::string what_;
};

// Raised by idToken while the availability is not `ready`.
class GoogleUnavailable : public std::exception {
public:
    const char* what() const noexcept override { return "GoogleUnavailable"; }
};

class GoogleAuth {
public:
    virtual ~GoogleAuth() = default;
    // Computed on every read.
    virtual GoogleAvailability availability() const = 0;
    // The ID token, or none when the user declined on Google's page. GoogleUnavailable when not ready,
    // GoogleSignInFailed for every failure of the flow.
    virtual QCoro::Task<std::optional<QString>> idToken() = 0;
};

// Kept for the whole run; the page's language is read from languageProvider at each use.
extern const fw::Provider<std::shared_ptr<GoogleAuth>> googleAuthProvider;
