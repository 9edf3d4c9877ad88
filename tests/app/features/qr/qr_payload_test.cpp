// Scanned texts and outside links: which kind each gives, where each leads, and the many near-misses that give none.
#include "app/features/qr/domain/qr_payload.h"

#include <gtest/gtest.h>

namespace {

const QString kPerson = QStringLiteral("Ab3_-xYz09ab-CD_");                // 16
const QString kPayment = QStringLiteral("PAYabcdefghij0123456");           // 20
const QString kDebt = QStringLiteral("D0123456789abcdefghijklmnopqrstu");  // 32

// The location a text leads to, or "" for none; a reference gives its location too, so every kind shows here.
QString target(const QString& text) {
    const auto t = parseQrTarget(text);
    return t ? location(*t) : QString();
}

TEST(QrPayload, EveryAcceptedFormGivesItsKindAndLocation) {
    const std::pair<QString, QString> cases[] = {
        {"kivora://u/" + kPerson, "/u/" + kPerson},
        {"kivora://U/" + kPerson, "/u/" + kPerson},  // the custom scheme's host is compared in lower case
        {"KIVORA://pq/" + kPayment, "/pq/" + kPayment},
        {"kivora://d/" + kDebt, "/d/" + kDebt},
        {"kivora://c/kv-7k3m9p", "/c/KV-7K3M9P"},
        {"kivora://c/7k3m9p", "/c/KV-7K3M9P"},
        {"https://kivora.example/u/" + kPerson, "/u/" + kPerson},
        {"HTTPS://WWW.KIVORA.EXAMPLE/pq/" + kPayment, "/pq/" + kPayment},
        {"http://kivora.example/d/" + kDebt, "/d/" + kDebt},
        {"https://kivora.example/c/KV-7K3M9P", "/c/KV-7K3M9P"},
        {"https://kivora.example/u/" + kPerson + "/", "/u/" + kPerson},         // trailing slash
        {"https://kivora.example//u/" + kPerson, "/u/" + kPerson},              // doubled slash
        {"https://someone@kivora.example:8443/u/" + kPerson, "/u/" + kPerson},  // user and port not looked at
        {"https://kivora.example/u/Ab3%5F-xYz09ab-CD_", "/u/" + kPerson},       // segments are percent-decoded
        {"  kv-7k3m9p-p12\n", "/d/ref/KV-7K3M9P-P12"},
        {"KV-ABC123", "/d/ref/KV-ABC123"},
        {"KV-ABC123-P123456", "/d/ref/KV-ABC123-P123456"},
        {"kivora://u/" + QString(128, 'a'), "/u/" + QString(128, 'a')},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(target(text), expected) << text.toStdString();

    const auto reference = parseQrTarget(QStringLiteral(" kv-abc123 "));
    ASSERT_TRUE(reference && std::holds_alternative<DebtReferenceQr>(*reference));
    EXPECT_EQ(std::get<DebtReferenceQr>(*reference).reference, QStringLiteral("KV-ABC123"));
}

TEST(QrPayload, RefusalsGiveNothing) {
    const QString cases[] = {
        "", "   ",
        // white space inside
        "KV -ABC123", "kivora://u/Ab3_-xYz09ab CD_", "https://kivora.example/u/\t" + kPerson,
        // reference shapes
        "KV-ABC12", "KV-ABC1234", "KV-ABC123-P1234567", "KV-ABC123-P", "KV_ABC123",
        // query or fragment, also empty ones
        "kivora://u/" + kPerson + "?x=1", "https://kivora.example/u/" + kPerson + "?",
        "https://kivora.example/u/" + kPerson + "#", "kivora://u/" + kPerson + "#top",
        // hosts
        "https://evil.example/u/" + kPerson, "https://app.kivora.example/u/" + kPerson,
        "https://kivora.example.evil/u/" + kPerson, "https://www.www.kivora.example/u/" + kPerson,
        // segment counts
        "kivora://u/" + kPerson + "/x", "kivora://u", "https://kivora.example/" + kPerson,
        "https://kivora.example/x/u/" + kPerson,
        // the web link's kind segment is lower case only
        "https://kivora.example/U/" + kPerson, "https://kivora.example/PQ/" + kPayment,
        // token lengths and letters
        "kivora://u/" + kPerson.left(15), "kivora://u/" + QString(129, 'a'), "kivora://u/Ab3_-xYz09ab-CD.",
        "kivora://pq/" + kPayment.left(19), "kivora://pq/PAYabcdefghij012345_6", "kivora://d/" + kDebt.left(31),
        "kivora://d/" + kDebt + "x", "kivora://d/D0123456789abcdefghijklmnopqrst-",
        "kivora://u/Ab3%2F-xYz09ab-CD_",  // an encoded "/" stays inside its segment and fails the pattern
        // invites that do not normalise
        "kivora://c/7k3m9", "kivora://c/KV-7K3M9PQ",
        // links the parser leaves to others, other schemes, none
        "kivora://d/ref/KV-ABC123", "https://kivora.example/d/ref/KV-ABC123", "kivora://i/nerin",
        "https://kivora.example/i/nerin", "kivora://w/debt/7", "ftp://kivora.example/u/" + kPerson, "/u/" + kPerson,
        kPerson, "mailto:" + kPerson, "kivora://x/" + kPerson,
        "https://kivora.example/pq/" + kPerson,  // a person token where a payment token goes
    };
    for (const QString& text : cases) EXPECT_EQ(target(text), QString()) << text.toStdString();
}

TEST(QrPayload, DeepLinksLeadOnlyFromOutsideAndNeverToAReference) {
    const std::pair<QString, std::optional<QString>> cases[] = {
        {"kivora://pq/" + kPayment, "/pq/" + kPayment},
        {"https://kivora.example/u/" + kPerson, "/u/" + kPerson},
        {"kivora://c/kv7k3m9p", QStringLiteral("/c/KV-7K3M9P")},
        {"/pq/" + kPayment, std::nullopt},  // an in-app path passes through untouched
        {"/u/" + kPerson, std::nullopt},
        {"KV-ABC123", std::nullopt},
        {"kivora:KV-ABC123", std::nullopt},
        {"https://kivora.example/d/ref/KV-ABC123", std::nullopt},
        {"https://kivora.example/u/" + kPerson + "?utm=x", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(qrDeepLinkLocation(QUrl(text)), expected) << text.toStdString();
}

}  // namespace
