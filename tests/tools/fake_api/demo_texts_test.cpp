// The demo service answers in the request's language: its refusals, a rate limit with its wait, activity
// sentences, notifications, home banners and plan names in Central Kurdish, Arabic or English.
#include "tests/support/fake_api/demo_texts.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/notification_routes.h"
#include "tests/support/fake_api/product_api.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using json = nlohmann::ordered_json;

struct Asked {
    fake_api::ProductApi api;
    QString token;
    Asked() {
        api.auth().addDemoAccounts();
        api.serveDemoDebts();
        token = api.auth().issueToken(fake_api::DemoWorld::kShilan);
    }
    json ask(const QByteArray& language, QByteArray method, QByteArray path, json body = json()) {
        fake_api::RecordedRequest r;
        r.method = std::move(method);
        const qsizetype query = path.indexOf('?');
        r.rawPath = query < 0 ? path : path.left(query);
        if (query >= 0) r.rawQuery = path.mid(query + 1);
        if (!language.isEmpty()) r.headers.set("Accept-Language", language);
        r.headers.set("Authorization", "Bearer " + token.toUtf8());
        if (!body.is_null()) r.body = QByteArray::fromStdString(body.dump());
        const auto a = api.handle(r);
        return a ? json::parse(a->body.toStdString(), nullptr, false) : json();
    }
};

QString text(const json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

bool kurdishOrArabic(const QString& s) {
    return s.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
}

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
        const auto check = [&](const QString& got, const QString& inEnglish) {
            EXPECT_EQ(got, fake_api::say(l.language, inEnglish));
            EXPECT_EQ(got == inEnglish, english) << got.toStdString();
            if (!english) EXPECT_TRUE(kurdishOrArabic(got)) << got.toStdString();
        };
        json wrong =
            a.ask(l.header, "POST", "/api/v1/auth/login", {{"login", "shilan@example.com"}, {"password", "nope"}});
        check(text(wrong["message"]), QStringLiteral("These details don't match an account."));
        check(text(wrong["errors"]["login"][0]), QStringLiteral("These details don't match an account."));
        json expired =
            a.ask(l.header, "POST", "/api/v1/auth/code/verify", {{"login", "shilan@example.com"}, {"code", "000000"}});
        check(text(expired["message"]), QStringLiteral("This code has expired. Ask for a new one."));
        json suspended =
            a.ask(l.header, "POST", "/api/v1/auth/login", {{"login", "aram@example.com"}, {"password", "Kivora2025"}});
        check(text(suspended["message"]), QStringLiteral("This account is suspended."));
        json limited =
            a.ask(l.header, "POST", "/api/v1/auth/login", {{"login", "zana@example.com"}, {"password", "Kivora2025"}});
        EXPECT_EQ(text(limited["message"]), fake_api::tooManyAttempts(l.language, 120));
        EXPECT_TRUE(text(limited["message"]).contains(english ? QStringLiteral("2 minutes") : QStringLiteral("2 ")));
        json activity = a.ask(l.header, "GET", "/api/v1/activity");
        check(text(activity["data"][0]["description"]),
              fake_api::composeSentence(QStringLiteral("%1 recorded a payment of %2"), {"Aram Karim", "250,000 IQD"}));
        json home = a.ask(l.header, "GET", "/api/v1/dashboard");
        check(text(home["data"]["plan"]["name"]), QStringLiteral("Free"));
    }
}

// The service inserts names and amounts into its sentences each in a first-strong isolate, in every language: a
// Kurdish or Arabic sentence that starts with a Latin name still reads right to left, and the name and the amount
// stay whole in their places.
TEST(DemoTexts, SentencesIsolateEveryInsertedNameAndAmount) {
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    const QString english =
        fake_api::composeSentence(QStringLiteral("%1 recorded a payment of %2"), {"Aram Karim", "250,000 IQD"});
    const struct {
        fake_api::DemoLanguage language;
        QString expected;
    } composed[] = {
        {fake_api::DemoLanguage::en, fsi + "Aram Karim" + pdi + " recorded a payment of " + fsi + "250,000 IQD" + pdi},
        {fake_api::DemoLanguage::ckb, fsi + "Aram Karim" + pdi + QString::fromUtf8(" پارەدانێکی ") + fsi +
                                          "250,000 IQD" + pdi + QString::fromUtf8(" تۆمار کرد")},
        {fake_api::DemoLanguage::ar, QString::fromUtf8("سجّل ") + fsi + "Aram Karim" + pdi +
                                         QString::fromUtf8(" دفعة بقيمة ") + fsi + "250,000 IQD" + pdi},
    };
    for (const auto& c : composed)
        EXPECT_EQ(fake_api::say(c.language, english), c.expected) << c.expected.toStdString();
    // A value that looks like a placeholder is inserted as it is.
    EXPECT_EQ(fake_api::composeSentence(QStringLiteral("%1 borrowed %2"), {"50%2", "$1.00"}),
              fsi + "50%2" + pdi + " borrowed " + fsi + "$1.00" + pdi);

    // Every sentence the activity and the home send: outside its isolates no Latin letter, and its first strong
    // letter is the language's own.
    const QRegularExpression isolated(QStringLiteral("\x{2068}[^\x{2069}]*\x{2069}"));
    for (const QByteArray language : {"ckb", "ar"}) {
        Asked a;
        QStringList sentences;
        json activity = a.ask(language, "GET", "/api/v1/activity");
        json home = a.ask(language, "GET", "/api/v1/dashboard");
        for (auto& item : activity["data"]) sentences << text(item["description"]);
        for (auto& item : home["data"]["recent_activity"])
            sentences << text(item.contains("activity") ? item["activity"]["description"] : item["description"]);
        ASSERT_GE(sentences.size(), 20) << language.constData();
        for (const QString& sentence : sentences) {
            const QString rest = QString(sentence).remove(isolated);
            EXPECT_FALSE(rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << sentence.toStdString();
            EXPECT_FALSE(rest.contains(fsi) || rest.contains(pdi)) << sentence.toStdString();
            const auto firstStrong = std::find_if(rest.begin(), rest.end(), [](QChar ch) {
                return ch.direction() == QChar::DirL || ch.direction() == QChar::DirR || ch.direction() == QChar::DirAL;
            });
            ASSERT_NE(firstStrong, rest.end()) << sentence.toStdString();
            EXPECT_EQ(firstStrong->direction(), QChar::DirAL) << sentence.toStdString();
        }
    }
}

}  // namespace

// Shilan's notifications and home banners in Kurdish and Arabic: every title and body is translated around the
// names, amounts and titles it inserts (a text of inserted values alone has nothing to translate), and the feed
// the service pages out is the one in the reader's language.
TEST(DemoTexts, TheNotificationFeedAndTheBannersSpeakTheReadersLanguage) {
    const QRegularExpression inserted(QStringLiteral("\\x{2068}[^\\x{2069}]*\\x{2069}"));
    const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    for (const auto& [header, language] :
         {std::pair{"ckb", fake_api::DemoLanguage::ckb}, std::pair{"ar", fake_api::DemoLanguage::ar}}) {
        SCOPED_TRACE(header);
        json records = fake_api::NotificationRoutes::demoFeed(language);
        for (const json& b : fake_api::NotificationRoutes::demoBanners(language)) records.push_back(b);
        ASSERT_GT(records.size(), 30u);
        for (const json& n : records)
            for (const char* key : {"title", "body"}) {
                QString own = text(n[key]);
                own.remove(inserted).remove(QStringLiteral("PDF"));
                if (own.contains(latinWord)) ADD_FAILURE() << key << " left in English: " << text(n[key]).toStdString();
            }
        Asked a;
        const json page = a.ask(header, "GET", "/api/v1/notifications");
        ASSERT_TRUE(page["data"].is_array());
        EXPECT_EQ(page["data"][0]["title"], fake_api::NotificationRoutes::demoFeed(language)[0]["title"]);
        EXPECT_TRUE(kurdishOrArabic(text(page["data"][0]["title"])));
    }
}

// A claimed shop invitation and a scheduled deletion: what the service confirms is in the reader's language, and the
// transfer the claim brings names the deleted account the claimer replaces, not the shop that asks.
TEST(DemoTexts, TheClaimedTransferAndTheDeletionAreConfirmedInTheReadersLanguage) {
    for (const auto& [header, language] :
         {std::pair{"ckb", fake_api::DemoLanguage::ckb}, std::pair{"ar", fake_api::DemoLanguage::ar},
          std::pair{"en", fake_api::DemoLanguage::en}}) {
        SCOPED_TRACE(header);
        Asked a;
        a.api.serveDemoDebts();
        const json claimed =
            a.ask(header, "POST", "/api/v1/invitations/claim", {{"code", "KV-SHP7K3"}, {"method", "code"}});
        EXPECT_EQ(text(claimed["message"]),
                  fake_api::say(language, QStringLiteral("The transfer is waiting for your answer.")));
        const json transfer = claimed["data"]["transfer"];
        EXPECT_EQ(transfer["requested_by"]["name"], "Lana Shop");
        EXPECT_TRUE(transfer["from_user"].value("is_deleted", false));
        EXPECT_NE(transfer["from_user"]["id"], transfer["requested_by"]["id"]);
        EXPECT_TRUE(transfer["debt"].value("id", json()).is_null()) << "not the claimer's debt until they accept";

        const json deleting = a.ask(header, "POST", "/api/v1/me/deletion", {{"code", "123456"}});
        EXPECT_EQ(text(deleting["message"]),
                  fake_api::say(language, QStringLiteral("Your account will be deleted in 30 days.")));
        if (language != fake_api::DemoLanguage::en) {
            EXPECT_TRUE(kurdishOrArabic(text(claimed["message"]))) << text(claimed["message"]).toStdString();
            EXPECT_TRUE(kurdishOrArabic(text(deleting["message"]))) << text(deleting["message"]).toStdString();
        }
    }
}

// What one side does reaches the other's feed in the language the other reads in, whatever language the actor's
// client spoke: the stored notification is the service's, read out in each request's language.
TEST(DemoTexts, ANotificationFromTheOtherSidesActionIsInTheReadersLanguage) {
    const QRegularExpression inserted(QStringLiteral("\\x{2068}[^\\x{2069}]*\\x{2069}"));
    const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    const struct {
        qint64 actor;
        QByteArray actorLanguage;
        QByteArray path;
        qint64 reader;
        QByteArray readerLanguage;
    } cases[] = {
        // Soran accepts Shilan's "Book fair stall"; she reads Arabic.
        {fake_api::DemoWorld::kSoran, "en", "/api/v1/debts/dbt_demo_14/accept", fake_api::DemoWorld::kShilan, "ar"},
        // Shilan, in Arabic, accepts Soran's "Concert tickets"; he reads Kurdish, then English.
        {fake_api::DemoWorld::kShilan, "ar", "/api/v1/debts/dbt_demo_4/accept", fake_api::DemoWorld::kSoran, "ckb"},
        {fake_api::DemoWorld::kShilan, "ar", "/api/v1/debts/dbt_demo_4/accept", fake_api::DemoWorld::kSoran, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " read in " + c.readerLanguage.toStdString());
        Asked a;
        a.api.serveDemoDebts();
        const QString actorToken = a.api.auth().issueToken(c.actor);
        const QString readerToken = a.api.auth().issueToken(c.reader);
        a.token = actorToken;
        json debt = a.ask(c.actorLanguage, "GET", c.path.left(c.path.lastIndexOf('/')));
        ASSERT_TRUE(debt["data"].is_object()) << debt.dump();
        json answer = a.ask(c.actorLanguage, "POST", c.path, {{"version", debt["data"]["version"]}});
        ASSERT_TRUE(answer["data"].is_object()) << answer.dump();
        a.token = readerToken;
        json page = a.ask(c.readerLanguage, "GET", "/api/v1/notifications?status=unread");
        ASSERT_TRUE(page["data"].is_array() && !page["data"].empty()) << page.dump();
        json newest = page["data"][0];
        ASSERT_TRUE(newest.value("id", std::string()).starts_with("ntf_live")) << newest.dump();
        for (const char* key : {"title", "body"}) {
            const QString shown = text(newest[key]);
            QString own = shown;
            own.remove(inserted);
            if (c.readerLanguage == "en") {
                EXPECT_FALSE(kurdishOrArabic(own)) << key << ": " << shown.toStdString();
            } else {
                EXPECT_TRUE(kurdishOrArabic(own)) << key << ": " << shown.toStdString();
                EXPECT_FALSE(own.contains(latinWord)) << key << ": " << shown.toStdString();
            }
        }
        // Opening it answers in the reader's language too.
        const std::string id = newest["id"].get<std::string>();
        json opened = a.ask(c.readerLanguage, "POST", QByteArray("/api/v1/notifications/") + id.c_str() + "/read");
        EXPECT_EQ(opened["data"]["title"], newest["title"]);
    }
}

// The demo's new arrival (Aram's payment, 30 s after the first unread list) is read in the language of each
// request, not kept in the language of the request it arrived with.
TEST(DemoTexts, TheNewArrivalFollowsTheLanguageOfEachRead) {
    Asked a;
    a.ask("ckb", "GET", "/api/v1/notifications?status=unread");
    const fw::Instant later = AppClock::now() + fake_api::NotificationRoutes::kArrivalAfter + std::chrono::seconds(1);
    AppClock::set([later] { return later; });
    json first = a.ask("ckb", "GET", "/api/v1/notifications?status=unread");
    json again = a.ask("ar", "GET", "/api/v1/notifications?status=unread");
    json english = a.ask("en", "GET", "/api/v1/notifications?status=unread");
    AppClock::reset();
    ASSERT_EQ(first["data"][0]["id"], fake_api::NotificationRoutes::kArrivalId.toStdString()) << first.dump();
    const QString title =
        fake_api::composeSentence(QStringLiteral("%1 recorded a payment of %2"), {"Aram Karim", "75,000 IQD"});
    const QString body = QStringLiteral("Confirm it when it arrives.");
    const struct {
        json& page;
        fake_api::DemoLanguage language;
    } reads[] = {{first, fake_api::DemoLanguage::ckb},
                 {again, fake_api::DemoLanguage::ar},
                 {english, fake_api::DemoLanguage::en}};
    for (const auto& r : reads) {
        EXPECT_EQ(text(r.page["data"][0]["title"]).toStdString(), fake_api::say(r.language, title).toStdString());
        EXPECT_EQ(text(r.page["data"][0]["body"]).toStdString(), fake_api::say(r.language, body).toStdString());
    }
}
