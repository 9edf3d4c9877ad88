/*
 * Checks how an Apple identity token is read for claims and for a one-line log summary, how a
 * credential's names are cleaned, and what a sign-in attempt does on a build without the plugin.
 * The first two are plain calls on values. The last runs the credential task to its failure and
 * then reads the captured log and the pending crash reports, which are shared state.
 */
#include "app/features/auth/data/apple_auth.h"
#include "app/core/crash/crash_reporting.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

namespace {

// Encodes one token part as base64url without padding, the form the parts of a JWT take.
QString part(const QByteArray& json) {
    return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

TEST(AppleAuth, ClaimsAndSummaryOnlyForThreePartsWithAnObjectPayload) {
    const QString payload = part(R"({"iss":"https://appleid.example","aud":"app.kivora","exp":1767225600,"sub":"x"})");
    const QString good = QStringLiteral("eyJhbGciOiJFUzI1NiJ9.") + payload + QStringLiteral(".c2ln");
    const auto claims = appleIdentityTokenClaims(good);
    ASSERT_TRUE(claims);
    EXPECT_EQ((*claims)["aud"], "app.kivora");
    EXPECT_EQ(_appleTokenSummary(good),
              QStringLiteral("identity_token len=%1 aud=app.kivora iss=https://appleid.example "
                             "exp=1767225600")
                  .arg(good.size()));
    // A missing claim prints as null; a payload needing padding still decodes.
    const QString noAud = QStringLiteral("h.") + part(R"({"iss":"i"})") + QStringLiteral(".s");
    // The 11 bytes of this payload encode to 15 characters, one short of a multiple of four. The
    // header is just "h", so it need not be JSON.
    EXPECT_EQ(_appleTokenSummary(noAud),
              QStringLiteral("identity_token len=%1 aud=null iss=i exp=null").arg(noAud.size()));

    const QString undecodable = QStringLiteral("identity_token: could not decode payload");
    // In turn: two parts, four parts, an array as payload, bytes that are not UTF-8, and
    // characters outside the base64url alphabet.
    for (const QString& token :
         {QStringLiteral("h.") + payload, QStringLiteral("h.") + payload + QStringLiteral(".s.x"),
          QStringLiteral("h.") + part("[1,2]") + QStringLiteral(".s"),
          QStringLiteral("h.") + part("\xff\xfe") + QStringLiteral(".s"), QStringLiteral("h.%%%.s")}) {
        SCOPED_TRACE(token.toStdString());
        EXPECT_FALSE(appleIdentityTokenClaims(token));
        EXPECT_EQ(_appleTokenSummary(token), undecodable);
    }
}

TEST(AppleAuth, NamesAreTrimmedAndBlankNamesAreNone) {
    const auto c =
        AppleCredential::of(QStringLiteral("t"), QStringLiteral("c"), QStringLiteral("   "), QStringLiteral("  Aziz "));
    EXPECT_EQ(c.givenName, std::nullopt);
    EXPECT_EQ(c.familyName, std::optional<QString>(QStringLiteral("Aziz")));
    // A null string counts as no name too.
    EXPECT_EQ(AppleCredential::of({}, {}, std::nullopt, QString()).familyName, std::nullopt);
}

TEST(AppleAuth, ThisBuildHasNoAppleServiceAndSaysSo) {
    // Reports left by an earlier test would break the count of one below.
    CrashReporting::resetForTests();
    testing_support::LogCapture log;
    try {
        testing_support::runTask(PluginAppleAuth().credential());
        ADD_FAILURE() << "no credential on this build";
    } catch (const AppleSignInFailed& e) { EXPECT_EQ(e.text(), "AppleSignInFailed(unavailable)"); }
    EXPECT_EQ(log.lines(), (QStringList{"[kivora.apple] start: available=false platform=windows",
                                        "[kivora.apple] plugin: type=AppleSignInNotSupported"}));
    ASSERT_EQ(CrashReporting::pending().size(), 1u);
    EXPECT_EQ(CrashReporting::pending()[0].second, "apple_sign_in plugin");
    CrashReporting::resetForTests();
}

}  // namespace
