#pragma once
// A fake of Google's OAuth 2.0 for the desktop sign-in, served by a FakeApiServer of its own on loopback:
// - consent() and decline() play the consent page: they read the consent URL the app opened and give the URL the
//   browser is sent back to (a code and the state, or error=access_denied);
// - POST /token is the token endpoint: a form body whose six fields come in the app's order, the client's id and
//   secret, a code handed out by consent() and not used yet, the same redirect URI, and a verifier whose S256
//   challenge is the one of the consent URL; it answers an ID token "demo:<address>", which the fake product API's
//   POST /auth/google accepts. Anything else is refused as Google does (400 invalid_grant / invalid_request,
//   401 invalid_client).
#include "tests/support/fake_api/fake_api_server.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace fake_api {

class GoogleOAuth {
public:
    GoogleOAuth(QString clientId, QString clientSecret);

    // The browser's way back after `email` agreed: the redirect URI with "code" and the consent URL's "state".
    QUrl consent(const QUrl& consentUrl, const QString& email);
    // The way back after the user said no.
    static QUrl decline(const QUrl& consentUrl);

    // Answers POST /token; none for anything else.
    std::optional<Answer> handle(const RecordedRequest& r);

    // The keys of the last token request's form, in order.
    const QStringList& lastFields() const { return lastFields_; }
    int exchanges() const { return exchanges_; }

private:
    struct Grant {
        QString challenge;
        QString redirectUri;
        QString email;
        bool used = false;
    };
    QString clientId_;
    QString clientSecret_;
    QMap<QString, Grant> grants_;  // by code
    QStringList lastFields_;
    int exchanges_ = 0;
    int serial_ = 0;
};

}  // namespace fake_api
