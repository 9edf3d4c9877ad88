#pragma once
// The pure pieces of the desktop Google sign-in: PKCE, the consent URL, reading the loopback redirect and the page
// the browser is shown. Nothing here touches the network.
#include "app/core/l10n/app_language.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <variant>

class QRandomGenerator;

// Google's consent page for installed applications.
inline constexpr char kGoogleAuthorizationEndpoint[] = "https://accounts.google.com/o/oauth2/v2/auth";

// `length` bytes from the secure source, as base64url without "=" (16 bytes give 22 characters, 32 give 43).
QString randomUrlToken(int length, QRandomGenerator& random);

struct PkcePair {
    QString verifier;
    QString challenge;

    // A 32-byte verifier and its S256 challenge.
    static PkcePair generate(QRandomGenerator& random);
    // base64url (no "=") of the SHA-256 of the verifier's ASCII bytes.
    static QString challengeOf(const QString& verifier);

    bool operator==(const PkcePair&) const = default;
};

// The consent URL with its eight parameters in a fixed order, form-encoded (a space as "+", a "+" as "%2B").
QUrl googleAuthorizationUrl(const QString& challenge, const QString& redirectUri, const QString& state,
                            const QString& clientId, const QUrl& endpoint = QUrl(kGoogleAuthorizationEndpoint));

// One form value: percent-encoded except the unreserved characters, a space written as "+".
QByteArray formEncode(const QString& value);

struct RedirectCode {
    QString code;
    bool operator==(const RedirectCode&) const = default;
};
struct RedirectFailed {
    QString reason;
    bool operator==(const RedirectFailed&) const = default;
};
struct RedirectCancelled {
    bool operator==(const RedirectCancelled&) const = default;
};
using RedirectOutcome = std::variant<RedirectCode, RedirectFailed, RedirectCancelled>;

// The state is checked before anything else, so a forged request never gets its error or code looked at.
RedirectOutcome parseRedirect(const QUrl& requestUri, const QString& expectedState);

// A request carrying none of "code", "error" and "state" (such as the browser's site-icon request) is not an
// answer from Google at all.
bool isStrayRedirectRequest(const QUrl& requestUri);

// The browser page: a complete document in the language's direction. Title and body are escaped everywhere.
QString _page(const QString& title, const QString& body, AppLanguage language);
// Escapes &, <, >, both quote marks and "/".
QString _escape(const QString& text);

// The whole HTTP answer to a decisive redirect: 200 with the neutral "return" page for a code, 400 with the
// "not completed" page otherwise. Only catalog texts are shown, never anything from the request.
QByteArray browserAnswer(const RedirectOutcome& outcome, AppLanguage language);
// The empty 404 for a stray request.
QByteArray notFoundAnswer();
