/*
 * Plays both halves of an OAuth authorization code flow with PKCE and keeps their shared state in
 * memory. The consent step checks the app's URL, stores a grant with the challenge, redirect URI
 * and email under a fresh code, and returns the redirect. The token step looks that grant up by
 * its code and compares what the app now sends with what was stored, so consent has to come first.
 * Each grant can be spent once.
 */
#include "tests/support/fake_api/google_oauth.h"

#include <QCryptographicHash>
#include <QUrlQuery>

namespace fake_api {

namespace {

Answer oauthError(int status, const char* error) { return Answer::json(status, {{"error", error}}); }

// SHA-256 gives 32 bytes, which become 43 base64url characters without the "=" padding; a padded
// or plain base64 form would not match the challenge.
QString s256(const QString& verifier) {
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// application/x-www-form-urlencoded, "+" as a space.
QList<QPair<QString, QString>> formFields(const QByteArray& body) {
    QList<QPair<QString, QString>> out;
    // Order and repeated keys are kept: "a=1&&b" gives a with "1" and b with an empty value, and
    // the empty piece is skipped.
    for (const auto& pair : body.split('&')) {
        if (pair.isEmpty()) continue;
        const auto eq = pair.indexOf('=');
        auto key = eq < 0 ? pair : pair.left(eq);
        auto value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // This has to come before percent-decoding, or a real plus sent as "%2B" would turn into a
        // space as well.
        key.replace('+', ' ');
        value.replace('+', ' ');
        out.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                    QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return out;
}

}  // namespace

GoogleOAuth::GoogleOAuth(QString clientId, QString clientSecret)
    : clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret)) {}

QUrl GoogleOAuth::consent(const QUrl& consentUrl, const QString& email) {
    const QUrlQuery q(consentUrl);
    const auto value = [&](const char* key) { return q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    QUrl back(value("redirect_uri"));
    QUrlQuery answer;
    // A refused request stores no grant and uses up no serial number.
    if (value("client_id") != clientId_ || value("response_type") != u"code" ||
        value("code_challenge_method") != u"S256" || value("code_challenge").isEmpty()) {
        answer.addQueryItem(QStringLiteral("error"), QStringLiteral("invalid_request"));
    } else {
        const QString code = QStringLiteral("4/fake-code-%1").arg(++serial_);
        grants_.insert(code, {value("code_challenge"), value("redirect_uri"), email, false});
        // addQueryItem takes text that is already encoded, so the slash in the code goes out as
        // "%2F".
        answer.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
        answer.addQueryItem(QStringLiteral("scope"), QStringLiteral("email%20profile%20openid"));
    }
    answer.addQueryItem(QStringLiteral("state"), QString::fromLatin1(QUrl::toPercentEncoding(value("state"))));
    // Replaces a query the redirect URI may already carry.
    back.setQuery(answer);
    return back;
}

// Needs no stored state: it leaves no grant and does not check the client.
QUrl GoogleOAuth::decline(const QUrl& consentUrl) {
    const QUrlQuery q(consentUrl);
    QUrl back(q.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    QUrlQuery answer;
    answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    answer.addQueryItem(QStringLiteral("state"), QString::fromLatin1(QUrl::toPercentEncoding(
                                                     q.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded))));
    back.setQuery(answer);
    return back;
}

std::optional<Answer> GoogleOAuth::handle(const RecordedRequest& r) {
    if (r.method != "POST" || r.rawPath != "/token") return std::nullopt;
    // Counted before the checks, so refused exchanges count too.
    ++exchanges_;
    const auto fields = formFields(r.body);
    lastFields_.clear();
    QMap<QString, QString> form;
    // The list keeps repeated keys, while the map keeps the last value of each.
    for (const auto& [k, v] : fields) {
        lastFields_ << k;
        form.insert(k, v);
    }
    if (!r.header("Content-Type").value_or("").startsWith("application/x-www-form-urlencoded"))
        return oauthError(400, "invalid_request");
    // The code is not looked up yet, so a wrong client leaves it usable.
    if (form.value(QStringLiteral("client_id")) != clientId_ ||
        form.value(QStringLiteral("client_secret")) != clientSecret_)
        return oauthError(401, "invalid_client");
    if (form.value(QStringLiteral("grant_type")) != u"authorization_code")
        return oauthError(400, "unsupported_grant_type");
    auto grant = grants_.find(form.value(QStringLiteral("code")));
    if (grant == grants_.end() || grant->used) return oauthError(400, "invalid_grant");
    grant->used = true;  // a code is good once, also when this exchange fails below
    if (grant->redirectUri != form.value(QStringLiteral("redirect_uri")))
        return oauthError(400, "redirect_uri_mismatch");
    if (s256(form.value(QStringLiteral("code_verifier"))) != grant->challenge) return oauthError(400, "invalid_grant");
    return Answer::json(200, {{"access_token", "ya29.fake-access"},
                              {"expires_in", 3599},
                              {"scope", "openid https://www.googleapis.com/auth/userinfo.email"},
                              {"token_type", "Bearer"},
                              {"id_token", ("demo:" + grant->email).toStdString()}});
}

}  // namespace fake_api
