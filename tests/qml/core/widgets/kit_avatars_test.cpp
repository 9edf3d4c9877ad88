// Avatars and emphasised sentences as laid out: a picture crossing a real TLS socket to the fake API and fading
// in, addresses that must never be read, the business badge's size and corner, and where a sentence's badge goes.
#include "app/core/images/network_images.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/loopback_tls.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;
using fake_api::FakeApiServer;

namespace {

// A probe component written to a file, with its root's `url` and `rtl` set at creation, in English.
struct Probe {
    // With images given, the engine's provider is replaced under the same id before anything
    // loads, so pictures go through the test's own network and trust settings. The engine takes
    // ownership of the new provider, which is why it is not deleted here.
    explicit Probe(const QByteArray& body, std::shared_ptr<NetworkImages> images = {}) {
        if (images) {
            harness.engine().removeImageProvider(QString::fromLatin1(NetworkImageProvider::kId));
            harness.engine().addImageProvider(QString::fromLatin1(NetworkImageProvider::kId),
                                              new NetworkImageProvider(std::move(images)));
        }
        new FixtureScope(context);
        QFile f(dir.filePath("Probe.qml"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The body becomes the content of a root item, so a component directly in it reads the
        // root's properties through its parent. Mirroring is inherited by the children, so setting
        // `rtl` turns the whole probe around.
        f.write(
            "import QtQuick\nimport Kivora.People\nimport Kivora.Widgets\nItem {\n  property string url: \"\"\n"
            "  property bool rtl: false\n  LayoutMirroring.enabled: rtl\n  LayoutMirroring.childrenInherit: true\n" +
            body + "\n}\n");
        f.close();
    }
    QQuickItem* load(const QVariantMap& properties = {}) {
        QQuickItem* root = harness.load(QUrl::fromLocalFile(dir.filePath("Probe.qml")), properties);
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // reported here and the caller receives null.
        EXPECT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
        harness.settle();
        return root;
    }
    QQuickItem* find(const char* name) const { return findItem(harness.root(), QString::fromLatin1(name)); }
    QList<QQuickItem*> all(const char* name) const { return findItems(harness.root(), QString::fromLatin1(name)); }

    // The order of these members matters. The harness is destroyed before the owner and the folder
    // it reads from, and the context comes after the harness because it stores the address of its
    // engine.
    QObject owner;
    QTemporaryDir dir;
    QmlHarness harness{QSize(400, 300)};
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
};

// Item positions are relative to their parents, so rectangles are compared in scene coordinates.
// They are also physical: under mirroring, left is still the left of the window.
QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

constexpr int kImageReady = 1;  // Image.Ready
constexpr int kImageNull = 0;   // Image.Null

}  // namespace

// Follows one picture from the account's JSON through a real TLS connection to a drawn pixel.
// Along the way it checks that no Authorization header goes out, so a session's token is not sent
// with a picture request.
TEST(AppAvatar, TheDemoAccountsPictureComesOverTlsWithoutABearerAndFadesIn) {
    const auto* certificate = fake_api::loopbackCertificate();
    if (!certificate) GTEST_SKIP() << "no TLS backend or no openssl";
    FakeApiServer server;
    fake_api::ProductApi product(server);
    // The server must be listening before its origin is used: the demo accounts put that origin
    // into their picture addresses, and the next assertion compares against it.
    ASSERT_TRUE(server.startTls(certificate->certificate, certificate->key));
    server.setLimits(20, 60000);
    product.auth().addDemoAccounts(server.origin());
    const QString avatarUrl = QString::fromStdString(product.auth().user(1).value()["avatar_url"].get<std::string>());
    ASSERT_EQ(avatarUrl, server.origin() + "/media/avatars/shilan.jpg");

    QTemporaryDir cache;
    // The cache folder is new and empty, so the picture has to come from the server. The trust
    // given to the loader is made for this server's origin from the test certificate.
    Probe p(R"(AppAvatar { objectName: "avatar"; name: "Shilan Aziz"; imageUrl: parent.url; size: 48 })",
            std::make_shared<NetworkImages>(cache.path(), certificate->trustFor(server.origin())));
    p.load({{"url", avatarUrl}});
    QQuickItem* picture = p.find("avatarPicture");
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->property("status").toInt() == kImageReady; }, 10000))
        << "status " << picture->property("status").toInt();
    // Exactly one request is allowed, so a second fetch of the same picture would fail. It also
    // has to hold before the first entry is read.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].rawPath, "/media/avatars/shilan.jpg");
    EXPECT_FALSE(server.requests()[0].header("Authorization").has_value());

    // Loaded but not yet shown: the fade runs on the animation clock.
    EXPECT_DOUBLE_EQ(picture->opacity(), 0.0);
    testing_support::drainEvents();
    // Strictly between 0 and 1 proves a fade is running without fixing its curve; settling the
    // scene then has to bring it to exactly 1.
    QmlHarness::advanceAnimations(std::chrono::milliseconds(100));  // half of the 200 ms
    EXPECT_GT(picture->opacity(), 0.0);
    EXPECT_LT(picture->opacity(), 1.0);
    p.harness.settle();
    EXPECT_DOUBLE_EQ(picture->opacity(), 1.0);
    // The picture (the face of the demo portrait) covers the initials' disc at the centre.
    const QRectF box = sceneRect(p.find("avatar"));
    // Reads the pixel in the middle of the avatar from a rendered frame, which shows the picture
    // was really drawn. Status and opacity alone would not show that something covers it.
    const QColor centre = p.harness.grab().pixelColor(box.center().toPoint());
    EXPECT_GT(centre.red(), 200) << centre.name().toStdString();
    EXPECT_GT(centre.green(), 170) << centre.name().toStdString();
    EXPECT_TRUE(p.harness.warnings().isEmpty()) << p.harness.warnings().join("\n").toStdString();
}

// Each address but the relative one and the QML file leads to a valid picture, so a loader that
// did read it would succeed and be noticed by its status.
TEST(AppAvatar, AddressesThatAreNotHttpsWithAHostAreNeverReadAndLeaveTheInitials) {
    FakeApiServer plain;  // would record the request an http address made
    ASSERT_TRUE(plain.start());
    plain.setLimits(20, 60000);
    // The lambda is called on the spot, so the script receives a finished answer and not a
    // function.
    plain.script("GET", "/images/avatars/a.png", [] {
        fake_api::Answer a;
        a.headers = {{"Content-Type", "image/png"}};
        a.body = fake_api::demoAvatarPng();
        return a;
    }());
    QTemporaryDir files;
    const QString local = files.filePath("a.png");
    {
        // The inner block closes the file, so its bytes are written out before an address points
        // to it.
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fake_api::demoAvatarPng());
    }
    const QString addresses[] = {
        plain.origin() + "/images/avatars/a.png",
        QUrl::fromLocalFile(local).toString(),
        "data:image/png;base64," + QString::fromLatin1(fake_api::demoAvatarPng().toBase64()),
        "/images/avatars/a.png",
        "qrc:/qt/qml/Kivora/Widgets/AppAvatar.qml",
    };
    for (const QString& address : addresses) {
        Probe p(R"(AppAvatar { objectName: "avatar"; name: "Shilan Aziz"; imageUrl: parent.url; size: 48 })");
        p.load({{"url", address}});
        QQuickItem* picture = p.find("avatarPicture");
        ASSERT_NE(picture, nullptr);
        // The null status means no source was given to the image at all. An attempt that failed
        // would leave the error status instead, so this separates refusing an address from failing
        // to load it.
        EXPECT_EQ(picture->property("status").toInt(), kImageNull) << address.left(60).toStdString();
        EXPECT_FALSE(picture->isVisible()) << address.left(60).toStdString();
        // The initials remain as the fallback: the first letters of "Shilan" and "Aziz".
        EXPECT_EQ(p.find("avatarInitials")->property("text").toString(), "SA");
        EXPECT_TRUE(p.harness.warnings().isEmpty()) << p.harness.warnings().join("\n").toStdString();
    }
    // Checked after all the probes: the plain server would have recorded a request from any of
    // them.
    EXPECT_TRUE(plain.requests().isEmpty());
}

// The expected diameters fit 0.4 of the avatar's size kept between 14 and 24: size 40 gives 16,
// size 20 gives 8 and is raised to 14, size 100 gives 40 and is cut to 24. The badge is on the
// right when `atStart` and `rtl` are equal, and on the left when they differ.
TEST(UserAvatar, TheBadgeOnlyForABusinessSizedAndPushedOutOfAnUnchangedBox) {
    const struct {
        double size;
        bool business;
        bool atStart;
        bool rtl;
        double badge;  // diameter; 0: no badge
        bool onRight;
    } cases[] = {
        {40, false, false, false, 0, false}, {40, true, false, false, 16, true}, {20, true, false, false, 14, true},
        {100, true, false, false, 24, true}, {40, true, true, false, 16, false}, {40, true, false, true, 16, false},
        {40, true, true, true, 16, true},
    };
    for (const auto& c : cases) {
        Probe p(R"(UserAvatar { objectName: "person"; x: 100; y: 100; name: "Lana Shop"; size: parent.size
                                isBusiness: parent.business; badgeAtStart: parent.atStart }
                   property real size: 40
                   property bool business: false
                   property bool atStart: false)");
        p.load({{"size", c.size}, {"business", c.business}, {"atStart", c.atStart}, {"rtl", c.rtl}});
        const std::string what = std::to_string(int(c.size)) + (c.business ? " business" : " personal") +
                                 (c.atStart ? " at start" : "") + (c.rtl ? " rtl" : "");
        const QRectF person = sceneRect(p.find("person"));
        // The badge must not enlarge the avatar's own box, or rows with businesses would be laid
        // out differently from rows with people.
        EXPECT_EQ(person.size(), QSizeF(c.size, c.size)) << what;
        // A personal account's avatar makes no badge at all.
        QQuickItem* badge = p.find("userAvatarBadge");
        EXPECT_EQ(badge != nullptr && badge->isVisible(), c.badge > 0) << what;
        // Without a badge there is no geometry to measure, so the case ends here.
        if (c.badge == 0) continue;
        ASSERT_NE(badge, nullptr) << what;
        const QRectF b = sceneRect(badge);
        // The badge sticks out by 12% of its diameter at the bottom and at its side. For a
        // diameter of 16 that is 1.92 pixels, so an avatar ending at 140 has its badge end at
        // 141.92.
        const double out = 0.12 * c.badge;
        EXPECT_DOUBLE_EQ(b.width(), c.badge) << what;
        EXPECT_NEAR(b.bottom(), person.bottom() + out, 0.01) << what;
        if (c.onRight) EXPECT_NEAR(b.right(), person.right() + out, 0.01) << what;
        else EXPECT_NEAR(b.left(), person.left() - out, 0.01) << what;
    }
}

// A reused list row meets people and businesses in turn: the badge and the name's mark, once made, stay (the
// same items) and hide for a person, whose name then takes the width a person's always takes.
TEST(UserAvatar, AReusedRowKeepsTheBusinessMarksHiddenForAPerson) {
    Probe p(R"(Column {
                   UserAvatar { objectName: "person"; name: "Lana Shop"; isBusiness: parent.parent.business }
                   UserName { objectName: "name"; name: "Lana Shop"; business: parent.parent.business }
                   UserName { objectName: "plainName"; name: "Lana Shop" }
               }
               property bool business: true)");
    // Starts as a business, so the badge and the mark exist before the loop and their addresses
    // can be compared later.
    QQuickItem* root = p.load();
    QQuickItem* badge = p.find("userAvatarBadge");
    QQuickItem* mark = p.find("userNameBusinessMark");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(mark, nullptr);
    // Hides the marks, shows them and hides them again, so the second switch to a person also
    // meets marks that have been shown.
    for (const bool business : {false, true, false}) {
        root->setProperty("business", business);
        p.harness.settle();
        EXPECT_EQ(p.find("userAvatarBadge"), badge) << business;
        EXPECT_EQ(p.find("userNameBusinessMark"), mark) << business;
        EXPECT_EQ(badge->isVisible(), business);
        EXPECT_EQ(mark->isVisible(), business);
        // A hidden mark must leave no gap: the width equals that of a name that never was a
        // business.
        if (!business) EXPECT_EQ(p.find("name")->implicitWidth(), p.find("plainName")->implicitWidth());
    }
    // A person's name is as wide as its text: no room kept for a mark it never shows.
    QQuickItem* plain = p.find("plainName");
    EXPECT_EQ(plain->implicitWidth(), findItem(plain, QStringLiteral("userNameText"))->width());
    EXPECT_TRUE(p.harness.warnings().isEmpty()) << p.harness.warnings().join("\n").toStdString();
}

// A badge follows the name at most once on each side of the value. In the second sentence the name
// stands twice after the value and only the first gets a badge; an empty badge name gives none.
TEST(EmphasisText, TheBadgeFollowsTheNameOutsideTheValueOnly) {
    const struct {
        const char* sentence;  // "@" stands for the marker
        const char* value;
        const char* badgeName;
        int badges;
        const char* emphasised;  // the value with what touches the marker
    } cases[] = {
        {"Lana Shop asks @ from Lana Shop.", "25,000 IQD", "Lana Shop", 2, "25,000 IQD"},       // before and after
        {"You owe @ to Lana Shop and Lana Shop.", "25,000 IQD", "Lana Shop", 1, "25,000 IQD"},  // first after only
        {"You owe @.", "25,000 IQD", "Lana Shop", 0, "25,000 IQD."},
        {"Debt with @.", "Lana Shop", "Lana Shop", 0, "Lana Shop."},  // never inside the emphasised value
        {"Lana Shop asks @.", "25,000 IQD", "", 0, "25,000 IQD."},
    };
    for (const auto& c : cases) {
        // The sentence is a function that receives the component's marker and returns the text
        // with the marker in place of "@". The component finds the value's position by that
        // marker, so translations can put it anywhere.
        Probe p(R"(EmphasisText { objectName: "sentence"; width: 380; value: parent.value; badgeName: parent.badgeName
                                  sentence: marker => parent.template.replace("@", marker)
                                  badge: Component { BusinessMark {} } }
                   property string template: ""
                   property string value: ""
                   property string badgeName: "")");
        p.load({{"template", QString::fromLatin1(c.sentence)},
                {"value", QString::fromLatin1(c.value)},
                {"badgeName", QString::fromLatin1(c.badgeName)}});
        int active = 0;
        // A loader counts only when it is active and has produced an item, so idle loaders beside
        // other words are left out.
        for (QQuickItem* loader : p.all("emphasisBadge"))
            if (loader->property("active").toBool() && loader->childItems().size() == 1) ++active;
        EXPECT_EQ(active, c.badges) << c.sentence;
        const QList<QQuickItem*> emphasis = p.all("emphasisValue");
        // There must be one emphasised item before its text is read. Punctuation touching the
        // marker belongs to that item, so "You owe @." emphasises "25,000 IQD." with its full
        // stop.
        ASSERT_EQ(emphasis.size(), 1) << c.sentence;
        EXPECT_EQ(emphasis[0]->property("text").toString(), QString::fromLatin1(c.emphasised)) << c.sentence;
        // The sentence for screen readers is one whole string with the value filled in, free of
        // markers and of the split into words.
        EXPECT_EQ(p.find("sentence")->property("spokenText").toString(),
                  QString::fromLatin1(c.sentence).replace("@", QString::fromLatin1(c.value)))
            << c.sentence;
        EXPECT_TRUE(p.harness.warnings().isEmpty()) << p.harness.warnings().join("\n").toStdString();
    }
}

// A list row handed another sentence (a reused row) shows only that sentence's words, also after a longer one,
// and keeps the word items it made.
TEST(EmphasisText, ASentenceChangedInPlaceShowsOnlyItsOwnWords) {
    Probe p(R"(EmphasisText { objectName: "sentence"; width: 380; value: parent.value
                              sentence: marker => parent.template.replace("@", marker) }
               property string template: ""
               property string value: "")");
    p.load({{"template", QStringLiteral("Lana Shop owes you @ since last spring.")},
            {"value", QStringLiteral("25,000 IQD")}});
    // Lists the visible words first and the emphasised value last in brackets, wherever it stands
    // in the sentence. That is why the second step expects "[25,000 IQD]" after "spring.".
    const auto shown = [&] {
        QStringList words;
        for (QQuickItem* run : p.all("emphasisRun"))
            if (run->isVisible() && run->parentItem()->isVisible()) words << run->property("text").toString();
        for (QQuickItem* value : p.all("emphasisValue"))
            if (value->isVisible() && value->parentItem()->isVisible())
                words << "[" + value->property("text").toString() + "]";
        return words;
    };
    // Remembers the items of the first sentence, the longest one with seven words besides the
    // value. The later steps need no more than these.
    const QList<QQuickItem*> made = p.all("emphasisRun") + p.all("emphasisValue");
    const struct {
        const char* sentence;
        const char* value;
        QStringList words;
    } steps[] = {
        {"You owe @.", "$12.50", {"You", "owe", "[$12.50.]"}},
        {"Lana Shop owes you @ since last spring.",
         "25,000 IQD",
         {"Lana", "Shop", "owes", "you", "since", "last", "spring.", "[25,000 IQD]"}},
        {"@", "1 IQD", {"[1 IQD]"}},
    };
    for (const auto& step : steps) {
        // The two properties change one after the other, so for a moment the new sentence holds
        // the old value. The scene settles before anything is read.
        p.harness.root()->setProperty("template", QString::fromLatin1(step.sentence));
        p.harness.root()->setProperty("value", QString::fromLatin1(step.value));
        p.harness.settle();
        EXPECT_EQ(shown(), step.words) << step.sentence;
        EXPECT_EQ(p.find("sentence")->property("spokenText").toString(),
                  QString::fromLatin1(step.sentence).replace("@", QString::fromLatin1(step.value)));
        // The shown words take the height of their lines only: a hidden word is no line of its own.
        EXPECT_LE(p.find("sentence")->height(), 2 * p.find("sentence")->property("lineStep").toReal()) << step.sentence;
    }
    // Compared as sets of addresses: the very same items must remain, none added and none
    // destroyed, while their order does not matter.
    QList<QQuickItem*> now = p.all("emphasisRun") + p.all("emphasisValue");
    EXPECT_EQ(QSet<QQuickItem*>(now.begin(), now.end()), QSet<QQuickItem*>(made.begin(), made.end()));
    EXPECT_TRUE(p.harness.warnings().isEmpty()) << p.harness.warnings().join("\n").toStdString();
}

// A left-to-right sentence has an item for each word, so the name ends with the item "Shop". In a
// right-to-left one the Latin words stay together in a single item, since separate items would be
// laid out from right to left and read "Shop Lana".
TEST(EmphasisText, ALatinNameInAKurdishSentenceKeepsItsOrderAndTheBadgeFollowsIt) {
    const struct {
        bool rtl;
        const char* sentence;  // "@" stands for the marker
        const char* badgeName;
        const char* nameItem;  // the item that ends with the name
        const char* nextItem;  // the word after it
    } cases[] = {
        {false, "You owe @ to Lana Shop today.", "Lana Shop", "Shop", "today."},       // one item per word
        {true, "پارەکە @ بۆ Lana Shop نێردرا.", "Lana Shop", "Lana Shop", "نێردرا."},  // the Latin run whole
        {true, "@ بۆ Lana 2 · Shop نێردرا.", "Shop", "Lana 2 · Shop", "نێردرا."},      // digits and signs inside it
    };
    for (const auto& c : cases) {
        Probe p(R"(EmphasisText { objectName: "sentence"; width: 380; value: "25,000 IQD"
                                  sentence: marker => parent.template.replace("@", marker)
                                  badgeName: parent.badgeName; badge: Component { BusinessMark {} } }
                   property string template: ""
                   property string badgeName: "")");
        p.load({{"rtl", c.rtl},
                {"template", QString::fromUtf8(c.sentence)},
                {"badgeName", QString::fromUtf8(c.badgeName)}});
        QQuickItem* name = nullptr;
        QQuickItem* next = nullptr;
        for (QQuickItem* run : p.all("emphasisRun")) {
            // Spare items of the sentence may be hidden and still carry text, so only visible ones
            // can match.
            if (!run->isVisible()) continue;
            if (run->property("text").toString() == QString::fromUtf8(c.nameItem)) name = run;
            if (run->property("text").toString() == QString::fromUtf8(c.nextItem)) next = run;
        }
        QQuickItem* badge = nullptr;
        for (QQuickItem* loader : p.all("emphasisBadge"))
            if (loader->property("active").toBool()) badge = loader;
        ASSERT_NE(name, nullptr) << c.sentence;
        ASSERT_NE(badge, nullptr) << c.sentence;
        ASSERT_NE(next, nullptr) << c.sentence;
        const QRectF n = sceneRect(name), mark = sceneRect(badge), after = sceneRect(next);
        // The badge's centre may be off by half the name's height at most, which rules out a badge
        // wrapped onto another line.
        EXPECT_NEAR(mark.center().y(), n.center().y(), n.height() / 2) << c.sentence;  // on the name's line
        // 4 px after the name in reading order, and the sentence's space between it and the next word.
        if (c.rtl) {
            // Right-to-left reading goes towards smaller x, so the badge lies left of the name and
            // the next word left of the badge. The other branch measures the same gaps with the
            // sides exchanged.
            EXPECT_NEAR(n.left() - mark.right(), 4, 1.5) << c.sentence;
            EXPECT_GT(mark.left() - after.right(), 2) << c.sentence;
        } else {
            EXPECT_NEAR(mark.left() - n.right(), 4, 1.5) << c.sentence;
            EXPECT_GT(after.left() - mark.right(), 2) << c.sentence;
        }
        EXPECT_TRUE(p.harness.warnings().isEmpty()) << p.harness.warnings().join("\n").toStdString();
    }
}

// A right-to-left sentence that ends with an isolated Latin name keeps its full stop at the sentence's end (left of
// the name), not between the name and the word before it.
TEST(EmphasisText, AStopAfterAnIsolatedNameStaysAtTheEndOfARightToLeftSentence) {
    Probe p(R"(EmphasisText { objectName: "sentence"; width: 380
                              sentence: marker => parent.template }
               property string template: "")");
    // U+2068 and U+2069 are Unicode's first strong isolate and its closing mark. They keep the
    // Latin name from affecting the direction of the text around it.
    const QString name = QString(QChar(0x2068)) + "Lana Shop" + QChar(0x2069);
    // There is no value here: the probe's function ignores the marker and returns the template as
    // it is.
    p.load({{"rtl", true}, {"template", QString::fromUtf8("بدل الحساب المحذوف ") + name + "."}});
    QQuickItem* named = nullptr;
    QQuickItem* stop = nullptr;
    QQuickItem* before = nullptr;
    for (QQuickItem* run : p.all("emphasisRun")) {
        if (!run->isVisible()) continue;
        const QString text = run->property("text").toString();
        if (text.contains("Lana Shop")) named = run;
        // The full stop must be an item of its own, so the text is matched exactly. If it were
        // joined to the name, this would stay null and the assertion below would print the name's
        // item.
        if (text == ".") stop = run;
        if (text == QString::fromUtf8("المحذوف")) before = run;
    }
    ASSERT_NE(named, nullptr);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(stop, nullptr) << "the stop is inside the name's item: "
                             << named->property("text").toString().toStdString();
    // The isolate marks stay in the item with the name, and nothing else is joined to it.
    EXPECT_EQ(named->property("text").toString(), name);
    // On screen, from left to right, the order must be full stop, name, preceding word. Half a
    // pixel of overlap is tolerated between the stop and the name.
    EXPECT_LE(sceneRect(stop).right(), sceneRect(named).left() + 0.5);
    EXPECT_LT(sceneRect(named).right(), sceneRect(before).left());
    EXPECT_TRUE(p.harness.warnings().isEmpty()) << p.harness.warnings().join("\n").toStdString();
}
