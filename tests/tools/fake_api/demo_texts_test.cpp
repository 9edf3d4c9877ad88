// The demo service answers in the request's language: its refusals, a rate limit with its wait, activity
// sentences and plan names in Central Kurdish, Arabic or English.
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/product_api.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using json = nlohmann::ordered_json;

struct Asked {
    fake_api::ProductApi api;
    QString token;
    Asked() {
        api.auth().addDemoAccounts();
        token = api.auth().issueToken(fake_api::DemoWorld::kShilan);
    }
    json ask(const QByteArray& language, QByteArray method, QByteArray path, json body = json()) {
        fake_api::RecordedRequest r;
        r.method = std::move(method);
        r.rawPath = std::move(path);
        if (!language.isEmpty()) r.headers.set("Accept-Language", language);
        r.headers.set("Authorization", "Bearer " + token.toUtf8());
        if (!body.is_null()) r.body = QByteArray::fromStdString(body.dump());
        const auto a = api.handle(r);
        return a ? json::parse(a->body.toStdString(), nullptr, false) : json();
    }
};

QString text(const json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

bool kurdishOrArabic(const QString& s) { return s.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))); }

TEST(DemoTexts, EveryKindOfMessageComesInTheRequestsLanguage) {
    const struct {
        const char* header;
        fake_api::DemoLanguage language;
    } languages[] = {
        {"ckb", fake_api::DemoLanguage::ckb},
        {"ar-IQ, en;q=0.5", fake_api::DemoLanguage::ar},
        {"en", fake_api::DemoLanguage::en},
        {"", fake_api::DemoLanguage::en},  // none named: English
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.header);
        Asked a;
        const bool english = l.language == fake_api::DemoLanguage::en;
        const auto check = [&](const QString& got, const char* inEnglish) {
            EXPECT_EQ(got, fake_api::say(l.language, QString::fromUtf8(inEnglish)));
            EXPECT_EQ(got == QString::fromUtf8(inEnglish), english) << got.toStdString();
            if (!english) EXPECT_TRUE(kurdishOrArabic(got)) << got.toStdString();
        };
        json wrong = a.ask(l.header, "POST", "/api/v1/auth/login", {{"login", "shilan@example.com"}, {"password", "nope"}});
        check(text(wrong["message"]), "These details don't match an account.");
        check(text(wrong["errors"]["login"][0]), "These details don't match an account.");
        json expired = a.ask(l.header, "POST", "/api/v1/auth/code/verify", {{"login", "shilan@example.com"}, {"code", "000000"}});
        check(text(expired["message"]), "This code has expired. Ask for a new one.");
        json suspended = a.ask(l.header, "POST", "/api/v1/auth/login", {{"login", "aram@example.com"}, {"password", "Kivora2025"}});
        check(text(suspended["message"]), "This account is suspended.");
        json limited = a.ask(l.header, "POST", "/api/v1/auth/login", {{"login", "zana@example.com"}, {"password", "Kivora2025"}});
        EXPECT_EQ(text(limited["message"]), fake_api::tooManyAttempts(l.language, 120));
        EXPECT_TRUE(text(limited["message"]).contains(english ? QStringLiteral("2 minutes") : QStringLiteral("2 ")));
        json activity = a.ask(l.header, "GET", "/api/v1/activity");
        check(text(activity["data"][0]["description"]), "Aram Karim recorded a payment of 250,000 IQD");
        json home = a.ask(l.header, "GET", "/api/v1/dashboard");
        check(text(home["data"]["plan"]["name"]), "Free");
    }
}

}  // namespace
