/*
 * Checks the pure building blocks of a browser sign-in for desktop: random tokens, the PKCE pair,
 * the authorization URL, the reading of the redirect and the HTTP answers sent back to the
 * browser. No socket is opened; values go in and the returned strings and outcomes are compared.
 * The pieces follow the order of a sign-in: a token and a challenge go into the URL, the redirect
 * is parsed into a RedirectOutcome, and that outcome picks the page. Most expectations are exact
 * text, so a changed parameter order, header or CSS rule fails here even when a browser would
 * accept it.
 */
#include "app/features/auth/data/desktop/google_desktop_flow.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The star also matches an empty string, so this pattern checks the alphabet only. The tests
// compare sizes separately.
const QRegularExpression kUrlSafe(QStringLiteral("^[A-Za-z0-9_-]*$"));

// The text goes in as it is, so callers pass it through _escape first. Filling both places in one
// arg call keeps a "%1" inside the text from being replaced in its turn.
QString element(const char* tag, const QString& text) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), text);
}

TEST(GoogleDesktopFlow, RandomUrlTokenIsUnpaddedBase64UrlOfTheGivenBytes) {
    // Each character carries 6 bits: 16 bytes are 128 bits, which need 22 characters, and 32 bytes
    // are 256 bits, which need 43. With padding the sizes would be 24 and 44.
    for (const auto& [bytes, chars] : {std::pair{16, 22}, std::pair{32, 43}}) {
        SCOPED_TRACE(bytes);
        QRandomGenerator random(7);
        const auto token = randomUrlToken(bytes, random);
        EXPECT_EQ(token.size(), chars);
        EXPECT_TRUE(kUrlSafe.match(token).hasMatch()) << token.toStdString();
        // By default fromBase64 skips characters it does not know instead of failing, so the
        // decoded size proves something only together with the alphabet check above.
        const auto decoded = QByteArray::fromBase64(token.toLatin1(), QByteArray::Base64UrlEncoding);
        EXPECT_EQ(decoded.size(), bytes);
    }
    // Drawn from the source each time: two tokens differ, the same seed repeats.
    auto& secure = *QRandomGenerator::system();
    EXPECT_NE(randomUrlToken(16, secure), randomUrlToken(16, secure));
    // Two generators are needed, because one generator moves on with each draw and its second
    // token would differ from the first.
    QRandomGenerator a(42), b(42);
    EXPECT_EQ(randomUrlToken(32, a), randomUrlToken(32, b));
}

TEST(GoogleDesktopFlow, PkceMatchesThePublishedS256Example) {
    // A fixed pair catches what the generated pair below cannot: if challengeOf hashed the wrong
    // form of the verifier, generate would still agree with it.
    EXPECT_EQ(PkcePair::challengeOf(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));

    const auto pair = PkcePair::generate(*QRandomGenerator::system());
    // 43 characters are 32 bytes without padding. The challenge has the same length because a
    // SHA-256 digest is also 32 bytes.
    EXPECT_EQ(pair.verifier.size(), 43);
    EXPECT_TRUE(kUrlSafe.match(pair.verifier).hasMatch());
    EXPECT_EQ(pair.challenge, PkcePair::challengeOf(pair.verifier));
    EXPECT_EQ(pair.challenge.size(), 43);
}

TEST(GoogleDesktopFlow, AuthorizationUrlHasTheEightParametersInOrderFormEncoded) {
    // The state holds the characters that form encoding treats differently: the space becomes "+",
    // the plus "%2B" and the slash "%2F". A plus left as it is would be read back as a space.
    const auto url = googleAuthorizationUrl(QStringLiteral("E9Mel-cM"), QStringLiteral("http://127.0.0.1:49152"),
                                            QStringLiteral("s t+a/te"), QStringLiteral("12345678901-abc.example"));
    // FullyEncoded keeps the escapes in the string. A prettier format could decode some of them
    // and hide an encoding mistake.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(),
              "https://accounts.google.com/o/oauth2/v2/auth"
              "?client_id=12345678901-abc.example"
              "&redirect_uri=http%3A%2F%2F127.0.0.1%3A49152"
              "&response_type=code"
              "&scope=openid+email+profile"
              "&state=s+t%2Ba%2Fte"
              "&code_challenge=E9Mel-cM"
              "&code_challenge_method=S256"
              "&prompt=select_account");

    // A test endpoint keeps the same query.
    const auto local = googleAuthorizationUrl(QStringLiteral("c"), QStringLiteral("r"), QStringLiteral("s"),
                                              QStringLiteral("id"), QUrl(QStringLiteral("http://127.0.0.1:9/auth")));
    EXPECT_EQ(local.toString(QUrl::FullyEncoded).toStdString(),
              "http://127.0.0.1:9/auth?client_id=id&redirect_uri=r&response_type=code&scope=openid+email+profile"
              "&state=s&code_challenge=c&code_challenge_method=S256&prompt=select_account");
}

TEST(GoogleDesktopFlow, ParseRedirectChecksStateFirstThenErrorThenCode) {
    const QString state = QStringLiteral("st8");
    // Both functions run on the same target: expected belongs to parseRedirect, stray to
    // isStrayRedirectRequest.
    struct Case {
        const char* name;
        const char* target;
        RedirectOutcome expected;
        bool stray;
    };
    // The two stray rows carry none of state, code and error, and every other row has at least
    // one. parseRedirect answers state_mismatch for stray and wrong requests alike, so only the
    // second function tells a favicon request from a bad redirect. In the first row "4%2F0Ab-x"
    // must come out decoded as "4/0Ab-x".
    const Case cases[] = {
        {"code", "/?state=st8&code=4%2F0Ab-x&scope=email", RedirectCode{QStringLiteral("4/0Ab-x")}, false},
        {"path and order not examined", "/favicon?code=c1&state=st8", RedirectCode{QStringLiteral("c1")}, false},
        {"no query at all is stray", "/favicon.ico", RedirectFailed{QStringLiteral("state_mismatch")}, true},
        {"unrelated keys are stray", "/?x=1", RedirectFailed{QStringLiteral("state_mismatch")}, true},
        {"wrong state with a code", "/?state=other&code=c1", RedirectFailed{QStringLiteral("state_mismatch")}, false},
        {"empty state", "/?state=&code=c1", RedirectFailed{QStringLiteral("state_mismatch")}, false},
        {"code without state", "/?code=c1", RedirectFailed{QStringLiteral("state_mismatch")}, false},
        {"error without state", "/?error=access_denied", RedirectFailed{QStringLiteral("state_mismatch")}, false},
        {"declined", "/?state=st8&error=access_denied", RedirectCancelled{}, false},
        {"error wins over code", "/?state=st8&error=server_error&code=c1",
         RedirectFailed{QStringLiteral("google_server_error")}, false},
        {"empty error falls through to code", "/?state=st8&error=&code=c1", RedirectCode{QStringLiteral("c1")}, false},
        {"no code", "/?state=st8", RedirectFailed{QStringLiteral("no_code")}, false},
        {"empty code", "/?state=st8&code=", RedirectFailed{QStringLiteral("no_code")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl uri(QString::fromLatin1(c.target));
        // The comparison covers the kind of outcome and the code or reason it carries, so
        // "no_code" in place of "state_mismatch" fails too.
        EXPECT_EQ(parseRedirect(uri, state), c.expected);
        EXPECT_EQ(isStrayRedirectRequest(uri), c.stray);
    }
}

TEST(GoogleDesktopFlow, PageCarriesLanguageDirectionAndTexts) {
    for (const auto& [language, dir] :
         {std::pair{AppLanguage::en, "ltr"}, std::pair{AppLanguage::ckb, "rtl"}, std::pair{AppLanguage::ar, "rtl"}}) {
        SCOPED_TRACE(languageCode(language).toStdString());
        // The expected texts come from the same catalog as the page, so a reworded translation
        // does not break these checks.
        const auto catalog = lookupAppLocalizations(languageCode(language));
        // browserAnswer returns the whole HTTP response as UTF-8 bytes. It is decoded before the
        // search because the Kurdish and Arabic texts are not ASCII.
        const auto done = QString::fromUtf8(browserAnswer(RedirectCode{QStringLiteral("c")}, language));
        const auto closed = QString::fromUtf8(browserAnswer(RedirectCancelled{}, language));
        const auto html =
            QStringLiteral("<html lang=\"%1\" dir=\"%2\">").arg(languageCode(language), QLatin1String(dir));
        EXPECT_TRUE(done.contains(html)) << done.toStdString();
        // The expected text is escaped as well, since a translation with an apostrophe stands in
        // the page as "&#39;".
        EXPECT_TRUE(done.contains(element("h1", _escape(catalog->accountsTexts().googleDesktopDoneTitle()))));
        EXPECT_TRUE(done.contains(element("title", _escape(catalog->accountsTexts().googleDesktopDoneTitle()))));
        EXPECT_TRUE(done.contains(element("p", _escape(catalog->accountsTexts().googleDesktopDoneBody()))));
        EXPECT_TRUE(closed.contains(html));
        EXPECT_TRUE(closed.contains(element("h1", _escape(catalog->accountsTexts().googleDesktopClosedTitle()))));
        EXPECT_TRUE(closed.contains(element("p", _escape(catalog->accountsTexts().googleDesktopClosedBody()))));
    }
    // The page promises nothing about the sign-in, which still runs after it is shown.
    EXPECT_EQ(lookupAppLocalizations(u"en")->accountsTexts().googleDesktopDoneTitle(),
              QStringLiteral("Return to Kivora"));

    const auto page = _page(QStringLiteral("T"), QStringLiteral("B"), AppLanguage::en);
    EXPECT_TRUE(page.startsWith(u"<!DOCTYPE html>\n"));
    EXPECT_TRUE(page.contains(u"<meta charset=\"utf-8\">"));
    EXPECT_TRUE(page.contains(u"content=\"width=device-width, initial-scale=1\""));
    // The rules are matched as exact text without spaces, so reformatting the stylesheet means
    // changing this list. The two dark-mode literals have no comma between them and form one
    // string.
    for (const char* rule :
         {"color-scheme:light dark", "background:#f6f7f9;color:#18181b", "color:#003c67", "color:#52525b",
          "@media (prefers-color-scheme:dark){body{background:#09090b;color:#fafafa}"
          "h1{color:#9dcaff}p{color:#a1a1aa}}",
          "max-width:26rem;padding:2.5rem 1.5rem"})
        EXPECT_TRUE(page.contains(QLatin1String(rule))) << rule;
}

TEST(GoogleDesktopFlow, PageEscapesTitleHeadingAndParagraph) {
    // The ampersand must not be escaped after the others: "<" would first become "&lt;" and then
    // "&amp;lt;".
    EXPECT_EQ(_escape(QStringLiteral("a&b<c>d\"e'f/g")), QStringLiteral("a&amp;b&lt;c&gt;d&quot;e&#39;f&#47;g"));
    // The first argument fills both the title and the heading, the second the paragraph, so two
    // hostile texts cover all three places.
    const auto page = _page(QStringLiteral("<script>x</script>"), QStringLiteral("\"it's\" & </p>"), AppLanguage::ar);
    EXPECT_FALSE(page.contains(u"<script>"));
    // The body text ends in "</p>". Unescaped, it would stand right before the page's own closing
    // tag and give "</p></p>".
    EXPECT_FALSE(page.contains(u"</p></p>"));
    EXPECT_TRUE(page.contains(u"<title>&lt;script&gt;x&lt;&#47;script&gt;</title>"));
    EXPECT_TRUE(page.contains(u"<h1>&lt;script&gt;x&lt;&#47;script&gt;</h1>"));
    EXPECT_TRUE(page.contains(u"<p>&quot;it&#39;s&quot; &amp; &lt;&#47;p&gt;</p>"));
}

TEST(GoogleDesktopFlow, AnswersCarryStatusHeadersAndNeverTheRequest) {
    struct Case {
        const char* name;
        RedirectOutcome outcome;
        const char* status;
    };
    // The code and the failure reason carry the marker words "secret" and "odd", which the end of
    // the loop looks for in the answer.
    const Case cases[] = {
        {"code", RedirectCode{QStringLiteral("4/secret<code>")}, "HTTP/1.1 200 OK\r\n"},
        {"cancelled", RedirectCancelled{}, "HTTP/1.1 400 Bad Request\r\n"},
        {"failed", RedirectFailed{QStringLiteral("google_<b>odd</b>")}, "HTTP/1.1 400 Bad Request\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = browserAnswer(c.outcome, AppLanguage::en);
        EXPECT_TRUE(answer.startsWith(c.status));
        const auto split = answer.indexOf("\r\n\r\n");
        // Without a blank line indexOf gives -1 and the two cuts below would be meaningless, so
        // the test stops here.
        ASSERT_GT(split, 0);
        // Two of the four characters stay with the head, so its last header also ends in "\r\n"
        // and can be matched like the others. The body starts after all four.
        const auto head = answer.left(split + 2);
        const auto body = answer.mid(split + 4);
        EXPECT_TRUE(head.contains("content-type: text/html; charset=utf-8\r\n"));
        EXPECT_TRUE(head.contains("cache-control: no-store\r\n"));
        EXPECT_TRUE(head.contains("connection: close\r\n"));
        EXPECT_FALSE(head.contains("keep-alive"));
        // Both sides count bytes, not characters. With a shorter length the browser would cut the
        // page off, with a longer one it would wait for more.
        EXPECT_TRUE(head.contains("content-length: " + QByteArray::number(body.size()) + "\r\n"));
        // The search covers headers and body, so the code may not show up in either.
        EXPECT_FALSE(answer.contains("secret"));
        EXPECT_FALSE(answer.contains("odd"));
    }
    const auto notFound = notFoundAnswer();
    // The full response is compared: with a length of 0, nothing may follow the blank line.
    EXPECT_EQ(notFound.toStdString(),
              "HTTP/1.1 404 Not Found\r\ncache-control: no-store\r\nconnection: close\r\ncontent-length: 0\r\n\r\n");
}

}  // namespace
