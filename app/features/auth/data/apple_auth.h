#pragma once
// The Apple identity proof for signing in. This build has no Sign in with Apple: the service exists for the
// shape of the sign-in, is never offered, and every request for a credential fails as "unavailable".
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct AppleCredential {
    QString identityToken;
    QString authorizationCode;
    std::optional<QString> givenName;
    std::optional<QString> familyName;

    // Names trimmed; a name that is blank after trimming is none.
    static AppleCredential of(QString identityToken, QString authorizationCode, std::optional<QString> givenName,
                              std::optional<QString> familyName);
    bool operator==(const AppleCredential&) const = default;
};

class AppleSignInFailed : public std::exception {
public:
    explicit AppleSignInFailed(QString reason);
    const QString& reason() const { return reason_; }
    // "AppleSignInFailed(<reason>)"
    QString text() const { return QStringLiteral("AppleSignInFailed(") + reason_ + QStringLiteral(")"); }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString reason_;
    std::string what_;
};

class AppleAuth {
public:
    virtual ~AppleAuth() = default;
    // The credential, or none when the user closed Apple's sheet; AppleSignInFailed for every failure.
    virtual QCoro::Task<std::optional<AppleCredential>> credential() = 0;
};

class PluginAppleAuth : public AppleAuth {
public:
    QCoro::Task<std::optional<AppleCredential>> credential() override;
};

// The trimmed name, or none when it is blank.
std::optional<QString> _clean(const std::optional<QString>& name);

// The claims of the token's payload (the middle of exactly three dot-separated parts, base64url, UTF-8, a JSON
// object), or none. The signature is not examined: the server verifies the token.
std::optional<nlohmann::ordered_json> appleIdentityTokenClaims(const QString& identityToken);
// "identity_token len=… aud=… iss=… exp=…" (a missing claim as null), or "identity_token: could not decode payload".
// Never the token itself.
QString _appleTokenSummary(const QString& identityToken);

// "[kivora.apple] <step>: <detail>"; with report, also a non-fatal record "apple_sign_in <step>".
void logAppleSignIn(const QString& step, const QString& detail, bool report = false);

// Kept for the whole run.
extern const fw::Provider<std::shared_ptr<AppleAuth>> appleAuthProvider;
