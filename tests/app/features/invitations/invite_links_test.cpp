// Invite codes and inviter usernames read out of links, locations and install referrers, and the product's link
// hosts.
#include "app/features/invitations/domain/invite_links.h"
#include "app/core/config/env.h"
#include "app/features/growth/domain/growth_models.h"
#include "app/features/qr/domain/qr_payload.h"

#include <gtest/gtest.h>

namespace {

// Table-driven checks that feed links and install-referrer strings to the invite parsers and
// compare each result with an expected optional, where an empty one means nothing usable was
// found. An accepted code comes back in one canonical spelling whatever case or separators the
// input used, so many rows can share a single expected value. The host checks pass the default and
// configured hosts in as arguments, then repeat the idea against the build's own constants.
const std::optional<QString> kCode = QStringLiteral("KV-7K3M9P");
const std::optional<QString> none;

TEST(InviteLinks, CodesComeFromTheirSchemesHostsAndSegmentCountsOnly) {
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"kivora://c/KV-7K3M9P", kCode},
        {"KIVORA://C/kv-7k3m9p", kCode},
        {"kivora://c/KV-7K3M9P/extra", none},
        {"kivora://u/KV-7K3M9P", none},
        {"https://kivora.example/c/kv-7k3m9p", kCode},
        {"http://www.kivora.example/c/KV-7K3M9P?utm=x#top", kCode},
        {"https://KIVORA.example//c//KV-7K3M9P/", kCode},  // empty segments dropped
        {"https://kivora.example/C/KV-7K3M9P", none},      // the kind is lower case only
        {"https://kivora.example/c/KV-7K3M9P/x", none},
        {"https://kivora.example/x/c/KV-7K3M9P", none},
        {"https://evil.example/c/KV-7K3M9P", none},
        {"https://app.kivora.example/c/KV-7K3M9P", none},
        {"https://kivora.example.evil/c/KV-7K3M9P", none},
        {"ftp://kivora.example/c/KV-7K3M9P", none},
        {"/c/KV-7K3M9P", kCode},
        {"c/kv_7k3_m9p", kCode},
        {"/c/KV%2D7K3M9P", kCode},     // decoded once
        {"/c/KV%252D7K3M9P", none},    // ... and only once
        {"/c/KV%207K3%20M9P", kCode},  // spaces inside a code are dropped
        {"/c/7K3M9", none},
    };
    for (const auto& [link, expected] : cases)
        EXPECT_EQ(inviteCodeFromUri(QUrl(QString::fromLatin1(link))), expected) << link;
}

// Plus signs have to become spaces before percent-decoding. The other way round, KV%2B7K3M9P would
// first turn into KV+7K3M9P, then lose the plus as a space and pass as a code.
TEST(InviteLinks, ReferrersCarryTheCodeUnderKvCodeWithFormDecoding) {
    const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
        {QStringLiteral("kv_code=KV-7K3M9P&kv_invite=nerin"), kCode},
        {QStringLiteral("utm_source=x&kv_code=kv+7k3+m9p"), kCode},  // a plus is a space
        {QStringLiteral("kv_code=KV%2D7K3M9P"), kCode},
        {QStringLiteral("kv_code=KV%2B7K3M9P"), none},  // "%2B" is a plus, which no code holds
        {QStringLiteral("kv_invite=nerin"), none},
        {QStringLiteral(""), none},
        {none, none},
    };
    for (const auto& [referrer, expected] : cases)
        EXPECT_EQ(inviteCodeFromReferrer(referrer), expected) << referrer.value_or("<none>").toStdString();
}

// Each row is judged twice, so it shows that configuring ledger.test adds a host without dropping
// the default one. The www form needs its dot: wwwkivora.example is a different name, and other
// subdomains such as app are refused.
TEST(InviteLinks, TheProductHostsAreTheDefaultAndTheConfiguredOneWithTheirWwwForms) {
    struct Case {
        const char* host;
        bool sameAsDefault;    // configured host = the default
        bool otherConfigured;  // configured host = "ledger.test"
    };
    const Case cases[] = {
        {"kivora.example", true, true},       {"WWW.Kivora.Example", true, true},
        {"ledger.test", false, true},         {"www.ledger.test", false, true},
        {"app.kivora.example", false, false}, {"kivora.example.test", false, false},
        {"wwwkivora.example", false, false},  {"", false, false},
    };
    for (const Case& c : cases) {
        const QString host = QString::fromLatin1(c.host);
        EXPECT_EQ(Env::isProductWebHostFor(host, "kivora.example", "kivora.example"), c.sameAsDefault) << c.host;
        EXPECT_EQ(Env::isProductWebHostFor(host, "kivora.example", "ledger.test"), c.otherConfigured) << c.host;
    }
    // This build's constants: the production host is the default.
    EXPECT_EQ(Env::defaultWebHost(), QStringLiteral("kivora.example"));
    // The first host needs both case folding and the www form; the second only begins with the
    // product host, so a prefix comparison would wrongly accept it.
    EXPECT_TRUE(isKivoraWebHost(QStringLiteral("www.KIVORA.example")));
    EXPECT_FALSE(isKivoraWebHost(QStringLiteral("kivora.example.evil")));
}

// One at sign is removed and the rest lower-cased before the character check: ne%40rin decodes to
// ne@rin and gives nerin, while ner-in is refused. Unlike codes, the custom scheme tolerates extra
// segments here; the web form still does not.
TEST(InviterUsernames, LinksAndReferrersGiveACheckedLowerCaseUsername) {
    const std::optional<QString> nerin = QStringLiteral("nerin");
    const std::pair<const char*, std::optional<QString>> links[] = {
        {"kivora://i/nerin", nerin},
        {"kivora://i/@Nerin", nerin},
        {"kivora://i/nerin/extra", nerin},  // further segments are ignored
        {"kivora://i/", none},
        {"https://kivora.example/i/Nerin", nerin},
        {"https://www.kivora.example/i/ne%40rin", nerin},  // the first at sign, wherever it stands
        {"https://kivora.example/I/nerin", none},
        {"https://kivora.example/i/nerin/extra", none},
        {"https://kivora.example/x/i/nerin", none},
        {"https://evil.example/i/nerin", none},
        {"https://kivora.example/i/ner-in", none},
        {"https://kivora.example/i/ner%C3%AFn", none},
        {"/i/nerin", none},
    };
    for (const auto& [link, expected] : links)
        EXPECT_EQ(inviteUsernameFromUri(QUrl(QString::fromUtf8(link))), expected) << link;
    // Forty characters is the longest username accepted. One more yields nothing at all rather
    // than a shortened name.
    EXPECT_EQ(inviteUsernameFromUri(QUrl(QStringLiteral("kivora://i/") + QString(41, u'a'))), none);
    EXPECT_EQ(inviteUsernameFromUri(QUrl(QStringLiteral("kivora://i/") + QString(40, u'a'))), QString(40, u'a'));

    EXPECT_EQ(inviteUsernameFromReferrer(QStringLiteral("kv_invite=%40Nerin&kv_code=KV-7K3M9P")), nerin);
    EXPECT_EQ(inviteUsernameFromReferrer(QStringLiteral("kv_invite=+nerin+")), nerin);
    EXPECT_EQ(inviteUsernameFromReferrer(QStringLiteral("kv_code=KV-7K3M9P")), none);
    EXPECT_EQ(inviteUsernameFromReferrer(none), none);
}

// The comparison covers order as well as spelling, so adding, renaming or reordering a source
// fails here.
TEST(AcquisitionSource, TheWireWordIsTheName) {
    QStringList words;
    for (AcquisitionSource s : kAcquisitionSources) words << QString::fromLatin1(wireWordOf(s));
    EXPECT_EQ(words, QStringList({"friend", "instagram", "facebook", "tiktok", "shop", "other"}));
}

}  // namespace
