// The people's pictures of the debts tab over a real TLS socket: however many rows show one person and however
// the list lays its rows out, each picture is asked of the service once.
#include "app/core/data/friends_repository.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/images/network_images.h"
#include "tests/qml/debts/listed_repositories.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/loopback_tls.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/fixtures/sample_debts.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// The sample debts three times over, each person with a picture on the service: every picture is on several rows.
class PicturedDebts : public ListedDebts {
public:
    explicit PicturedDebts(const QString& origin) {
        // The same sample list goes in three times, so even a person with a single sample debt is
        // shown on three rows.
        for (int copy = 0; copy < 3; ++copy)
            for (Debt d : sampleDebts()) {
                // The suffix keeps the debt ids apart: dbt_fx_1 becomes dbt_fx_1_0, dbt_fx_1_1 and
                // dbt_fx_1_2.
                d.id += QStringLiteral("_%1").arg(copy);
                // The address depends on the person alone, not on the copy: all the rows of person
                // 101 point at /media/avatars/p101.jpg, which the test expects to be fetched once.
                d.otherParty.avatarUrl = origin + QStringLiteral("/media/avatars/p%1.jpg").arg(d.otherParty.id);
                all.append(d);
            }
    }
};

// The shown pictures of the rows: the cards' avatars and the table's person cells.
QList<QQuickItem*> pictures(QQuickItem* root) {
    QList<QQuickItem*> images;
    const QList<QQuickItem*> out =
        findItems(root, QStringLiteral("avatarPicture")) + findItems(root, QStringLiteral("debtsRowPicture"));
    // An Image without a source never becomes Ready, so counting one, or a hidden one, would keep
    // the test waiting until its timeout.
    for (QQuickItem* i : out)
        if (i->isVisible() && i->property("source").toString().length() > 0) images << i;
    return images;
}

}  // namespace

TEST(DebtsTabPictures, EachPictureIsOneRequestWhileTheListLaysOut) {
    const auto* certificate = fake_api::loopbackCertificate();
    if (!certificate) GTEST_SKIP() << "no TLS backend or no openssl";
    fake_api::FakeApiServer server;
    fake_api::ProductApi product(server);
    ASSERT_TRUE(server.startTls(certificate->certificate, certificate->key));
    server.setLimits(400, 60000);

    // The languages differ too: ckb lays the table out right to left, en the cards left to right.
    const struct {
        int width;
        const char* language;
    } looks[] = {{1280, "ckb"}, {800, "en"}};  // the table, then the cards
    for (const auto& look : looks) {
        SCOPED_TRACE(look.width);
        // One server serves both passes and its log keeps growing; without this mark the cards'
        // pass would count the table's requests again and see 2 for a picture.
        const qsizetype before = server.requests().size();
        QObject owner;
        // A new directory for each pass, so no picture stored by the first can spare the second
        // its request. Declared before the harness, it is removed only after the engine and its
        // image provider are gone.
        QTemporaryDir cache;
        auto harness = std::make_unique<QmlHarness>(QSize(look.width, 800));
        // The provider is swapped under the same id before the screen loads, so the first picture
        // already goes through the one that accepts the loopback certificate. The engine owns the
        // provider it is given.
        harness->engine().removeImageProvider(QString::fromLatin1(NetworkImageProvider::kId));
        harness->engine().addImageProvider(QString::fromLatin1(NetworkImageProvider::kId),
                                           new NetworkImageProvider(std::make_shared<NetworkImages>(
                                               cache.path(), certificate->trustFor(server.origin()))));
        FixtureContext context{look.language, false, look.width, &owner, &harness->engine()};
        auto* scope =
            new FixtureScope(context, {debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(
                                           std::make_shared<PicturedDebts>(server.origin()))),
                                       friendsRepositoryProvider.overrideWithValue(
                                           std::shared_ptr<FriendsRepository>(std::make_shared<NoFriends>()))});
        scope->signIn(fixtureUser());
        QQuickItem* root =
            harness->load(kivoraQml("Debts/DebtsScreen.qml"), {{"route", QVariantMap{{"query", QVariantMap{}}}}});
        ASSERT_NE(root, nullptr) << harness->warnings().join("\n").toStdString();
        root->setSize(QSizeF(look.width, 800));
        harness->settle();

        // Every shown picture loads; the rows show several of each person.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The list may still create or drop rows between polls, so the pictures are looked
                // up afresh each time rather than held.
                harness->settle();
                const auto shown = pictures(harness->window().contentItem());
                // The minimum of four matters because all_of is true for an empty list.
                return shown.size() >= 4 && std::all_of(shown.begin(), shown.end(), [](QQuickItem* i) {
                           return i->property("status").toInt() == 1;  // Image.Ready
                       });
            },
            15000))
            << pictures(harness->window().contentItem()).size() << " pictures";
        // Painting a frame and settling again lets late layout work send its requests before they
        // are counted.
        harness->grab();
        harness->settle();

        QMap<QByteArray, int> asked;
        // Every request of this pass counts by its raw path, so a picture asked for by two rows
        // separately would stand at 2 and fail below.
        for (qsizetype i = before; i < server.requests().size(); ++i) ++asked[server.requests()[i].rawPath];
        // Without this floor the loop below would pass on an empty map.
        EXPECT_GE(asked.size(), 4);
        for (auto it = asked.cbegin(); it != asked.cend(); ++it) EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
    }
}
