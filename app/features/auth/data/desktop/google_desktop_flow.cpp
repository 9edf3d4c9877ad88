/*
 * Holds the stateless parts of the desktop sign-in: random tokens and the PKCE pair, the consent
 * URL, the reading of the redirect and the HTTP answers for the browser. parseRedirect turns a
 * request into an outcome, and browserAnswer turns that outcome into a page. Values are
 * form-encoded on the way out and percent-decoded on the way in, so callers handle plain text on
 * both sides.
 */
#include "app/features/auth/data/desktop/google_desktop_flow.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace {

// PKCE asks for the URL-safe alphabet without padding; with it, tokens also pass through a query
// unchanged.
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Decodes percent sequences, so "4%2F0A" comes back as "4/0A". A missing key gives an empty
// string, the same as an empty value.
QString queryValue(const QUrlQuery& query, const QString& key) { return query.queryItemValue(key, QUrl::FullyDecoded); }

// Light and dark schemes; the page carries nothing but this and two catalog texts.
constexpr char kStyle[] =
    ":root{color-scheme:light dark}"
    "body{min-height:100vh;margin:0;display:flex;align-items:center;justify-content:center;"
    "background:#f6f7f9;color:#18181b;font-family:system-ui,\"Segoe UI\",sans-serif;line-height:1.6}"
    "main{max-width:26rem;padding:2.5rem 1.5rem;text-align:center}"
    "h1{font-size:1.375rem;color:#003c67;margin:0 0 0.75rem}"
    "p{font-size:1rem;color:#52525b;margin:0}"
    "@media (prefers-color-scheme:dark){body{background:#09090b;color:#fafafa}h1{color:#9dcaff}p{color:#a1a1aa}}";

QByteArray statusLine(int status) {
    switch (status) {
    case 200: return "HTTP/1.1 200 OK\r\n";
    case 400: return "HTTP/1.1 400 Bad Request\r\n";
    default: return "HTTP/1.1 404 Not Found\r\n";
    }
}

// The length counts bytes of the UTF-8 page, not characters, which differ for non-Latin text. An
// empty page sends no content type and a length of 0.
QByteArray answer(int status, const QByteArray& html) {
    QByteArray out = statusLine(status);
    if (!html.isEmpty()) out += "content-type: text/html; charset=utf-8\r\n";
    out += "cache-control: no-store\r\n";
    out += "connection: close\r\n";
    out += "content-length: " + QByteArray::number(html.size()) + "\r\n\r\n";
    out += html;
    return out;
}

}  // namespace

// The length counts random bytes, not characters: 16 bytes become 22 characters and 32 become 43.
QString randomUrlToken(int length, QRandomGenerator& random) {
    QByteArray bytes(length, Qt::Uninitialized);
    for (auto& b : bytes) b = char(random.bounded(256));
    return QString::fromLatin1(bytes.toBase64(kBase64Url));
}

// 32 bytes give 43 characters, the shortest verifier PKCE allows. The challenge is computed before
// the verifier is moved out.
PkcePair PkcePair::generate(QRandomGenerator& random) {
    auto verifier = randomUrlToken(32, random);
    auto challenge = challengeOf(verifier);
    return {std::move(verifier), std::move(challenge)};
}

// The hash runs over the verifier's text, not the bytes it was made from, because the token
// endpoint sees only the text. The 32-byte digest becomes 43 characters.
QString PkcePair::challengeOf(const QString& verifier) {
    const auto digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(kBase64Url));
}

QByteArray formEncode(const QString& value) {
    // QUrlQuery would write a space as "%20" and leave "+" raw, which Google's form parser reads as a space.
    auto encoded = QUrl::toPercentEncoding(value, " ");
    // Spaces were left raw above and real plus signs are already "%2B", so the two cannot be
    // confused: "a b+c" becomes "a+b%2Bc".
    encoded.replace(' ', '+');
    return encoded;
}

QUrl googleAuthorizationUrl(const QString& challenge, const QString& redirectUri, const QString& state,
                            const QString& clientId, const QUrl& endpoint) {
    // The "openid" scope is what makes the token answer carry an ID token, and "select_account"
    // shows the account chooser even when one account is already signed in.
    const std::pair<const char*, QString> params[] = {
        {"client_id", clientId},
        {"redirect_uri", redirectUri},
        {"response_type", QStringLiteral("code")},
        {"scope", QStringLiteral("openid email profile")},
        {"state", state},
        {"code_challenge", challenge},
        {"code_challenge_method", QStringLiteral("S256")},
        {"prompt", QStringLiteral("select_account")},
    };
    QByteArray query;
    for (const auto& [key, value] : params) {
        if (!query.isEmpty()) query += '&';
        query += key;
        query += '=';
        query += formEncode(value);
    }
    QUrl url = endpoint;
    // The text is already encoded, so strict mode takes it as it stands. Any query the endpoint
    // had is replaced.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

// The state is judged first, so nothing else in a foreign request counts. An error then wins over
// a code: "access_denied" is the user's refusal, while "server_error" becomes
// "google_server_error".
RedirectOutcome parseRedirect(const QUrl& requestUri, const QString& expectedState) {
    const QUrlQuery query(requestUri);
    // The presence check keeps a missing state apart from an empty one, which queryValue alone
    // cannot do.
    if (!query.hasQueryItem(QStringLiteral("state")) || queryValue(query, QStringLiteral("state")) != expectedState)
        return RedirectFailed{QStringLiteral("state_mismatch")};
    const auto error = queryValue(query, QStringLiteral("error"));
    if (!error.isEmpty()) {
        if (error == u"access_denied") return RedirectCancelled{};
        return RedirectFailed{QStringLiteral("google_") + error};
    }
    const auto code = queryValue(query, QStringLiteral("code"));
    if (code.isEmpty()) return RedirectFailed{QStringLiteral("no_code")};
    return RedirectCode{code};
}

// Presence alone decides: "/favicon.ico" is stray, while "/?code=" is not and goes on to
// parseRedirect.
bool isStrayRedirectRequest(const QUrl& requestUri) {
    const QUrlQuery query(requestUri);
    return !query.hasQueryItem(QStringLiteral("code")) && !query.hasQueryItem(QStringLiteral("error")) &&
           !query.hasQueryItem(QStringLiteral("state"));
}

// Works in one pass over the input, so the "&" of an inserted entity is not escaped again: "a<b"
// becomes "a&lt;b".
QString _escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += u"&amp;"; break;
        case '<': out += u"&lt;"; break;
        case '>': out += u"&gt;"; break;
        case '"': out += u"&quot;"; break;
        case '\'': out += u"&#39;"; break;
        case '/': out += u"&#47;"; break;
        default: out += c;
        }
    }
    return out;
}

QString _page(const QString& title, const QString& body, AppLanguage language) {
    const auto t = _escape(title);
    const auto b = _escape(body);
    // Right-to-left languages need the direction on the root element for the whole page to follow
    // it.
    const auto dir = layoutDirectionOf(language) == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr");
    QString out = QStringLiteral("<!DOCTYPE html>\n");
    out += QStringLiteral("<html lang=\"") + languageCode(language) + QStringLiteral("\" dir=\"") + dir +
           QStringLiteral("\">\n<head>\n<meta charset=\"utf-8\">\n");
    out += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    out += QStringLiteral("<title>") + t + QStringLiteral("</title>\n<style>") + QLatin1String(kStyle) +
           QStringLiteral("</style>\n</head>\n");
    out += QStringLiteral("<body>\n<main>\n<h1>") + t + QStringLiteral("</h1>\n<p>") + b +
           QStringLiteral("</p>\n</main>\n</body>\n</html>\n");
    return out;
}

// Only a code gets the done page with 200. A refusal and every failure share the closed page with
// 400, and the reason is not shown in the browser.
QByteArray browserAnswer(const RedirectOutcome& outcome, AppLanguage language) {
    const auto catalog = lookupAppLocalizations(languageCode(language));
    const bool done = std::holds_alternative<RedirectCode>(outcome);
    const auto page = done ? _page(catalog->accountsTexts().googleDesktopDoneTitle(),
                                   catalog->accountsTexts().googleDesktopDoneBody(), language)
                           : _page(catalog->accountsTexts().googleDesktopClosedTitle(),
                                   catalog->accountsTexts().googleDesktopClosedBody(), language);
    return answer(done ? 200 : 400, page.toUtf8());
}

QByteArray notFoundAnswer() { return answer(404, {}); }
