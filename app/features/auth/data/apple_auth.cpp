/*
 * Refuses every request for an Apple credential, and supplies the helpers that tidy names, decode
 * an identity token and log the steps. A malformed token comes out of the decoding as none rather
 * than as an exception, and the summary builds on that result.
 */
#include "app/features/auth/data/apple_auth.h"

#include "app/core/crash/crash_reporting.h"

#include <QByteArray>

namespace {

// A missing claim and a null one read alike. Strings lose their JSON quotes and other values keep
// their JSON form, so an aud of two entries prints as ["a","b"].
QString claimText(const nlohmann::ordered_json& claims, const char* key) {
    const auto it = claims.find(key);
    if (it == claims.end() || it->is_null()) return QStringLiteral("null");
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

}  // namespace

AppleCredential AppleCredential::of(QString identityToken, QString authorizationCode, std::optional<QString> givenName,
                                    std::optional<QString> familyName) {
    return {std::move(identityToken), std::move(authorizationCode), _clean(givenName), _clean(familyName)};
}

// what_ is built from reason_, which is declared first and so is already set. It is stored because
// what() returns a pointer into it.
AppleSignInFailed::AppleSignInFailed(QString reason) : reason_(std::move(reason)), what_(text().toStdString()) {}

std::optional<QString> _clean(const std::optional<QString>& name) {
    if (!name) return std::nullopt;
    const auto trimmed = name->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

std::optional<nlohmann::ordered_json> appleIdentityTokenClaims(const QString& identityToken) {
    const auto parts = identityToken.split(u'.');
    if (parts.size() != 3) return std::nullopt;
    // The loop restores the padding that base64url tokens leave off: 6 characters gain two signs,
    // 7 gain one, 8 none.
    QByteArray payload = parts[1].toLatin1();
    while (payload.size() % 4 != 0) payload += '=';
    // Without the abort flag Qt skips illegal characters and decodes the rest.
    const auto result = QByteArray::fromBase64Encoding(payload, QByteArray::Base64UrlEncoding |
                                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (!result) return std::nullopt;
    const QByteArray& decoded = result.decoded;
    // Invalid bytes turn into replacement characters, so the round trip no longer matches.
    if (QString::fromUtf8(decoded).toUtf8() != decoded) return std::nullopt;  // not UTF-8
    // The final false makes a syntax error return a discarded value instead of throwing.
    auto claims = nlohmann::ordered_json::parse(decoded.begin(), decoded.end(), nullptr, false);
    if (claims.is_discarded() || !claims.is_object()) return std::nullopt;
    return claims;
}

QString _appleTokenSummary(const QString& identityToken) {
    const auto claims = appleIdentityTokenClaims(identityToken);
    if (!claims) return QStringLiteral("identity_token: could not decode payload");
    return QStringLiteral("identity_token len=%1 aud=%2 iss=%3 exp=%4")
        .arg(QString::number(identityToken.size()), claimText(*claims, "aud"), claimText(*claims, "iss"),
             claimText(*claims, "exp"));
}

void logAppleSignIn(const QString& step, const QString& detail, bool report) {
    qDebug().noquote() << QStringLiteral("[kivora.apple] ") + step + QStringLiteral(": ") + detail;
    // The record carries the step only; the detail stays in the debug log.
    if (report)
        CrashReporting::recordNonFatal(std::make_exception_ptr(AppleSignInFailed(step)),
                                       QStringLiteral("apple_sign_in ") + step);
}

QCoro::Task<std::optional<AppleCredential>> PluginAppleAuth::credential() {
    // Stand-in: this build has no Sign in with Apple service, so the platform's answer is always "not supported".
    logAppleSignIn(QStringLiteral("start"), QStringLiteral("available=false platform=windows"));
    logAppleSignIn(QStringLiteral("plugin"), QStringLiteral("type=AppleSignInNotSupported"), true);
    throw AppleSignInFailed(QStringLiteral("unavailable"));
    // Never reached, but it makes this function a coroutine, so the exception travels through the
    // task.
    co_return std::nullopt;
}

const fw::Provider<std::shared_ptr<AppleAuth>> appleAuthProvider(
    "appleAuthProvider", [](fw::Ref&) -> std::shared_ptr<AppleAuth> { return std::make_shared<PluginAppleAuth>(); },
    fw::Lifetime::Kept);
