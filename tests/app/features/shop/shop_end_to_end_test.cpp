// The shop over the fake product API on a real socket: Sara opens her customers and one customer and adds to the
// account (sent, and the screen's account follows; offline, queued and listed on the screen); Rebin's customers
// come with the shop-mode offer; Shilan's "Turn on" sends PATCH /me and opens the customers; the poster request
// carries its format and language.
#include "app/composition/app_composition.h"
#include "app/core/debts/qml/outbox/outbox_section_model.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/core/session/profile_repository.h"
#include "app/features/home/presentation/shop_suggestion_card.h"
#include "app/features/shop/data/shop_repository.h"
#include "app/features/shop/presentation/customer_screen.h"
#include "app/features/shop/presentation/customers_screen.h"
#include "app/features/shop/presentation/shop_poster_sheet.h"
#include "framework/platform/file_share.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runCommand;

namespace {

// Gives the app the registry composed from its real features, listed ahead of the test's own
// overrides. The list is taken by value, so the caller's copy is left alone.
std::vector<fw::Override> withRegistry(std::vector<fw::Override> extra) {
    extra.insert(extra.begin(), appRegistryProvider.overrideWithValue(composeAppRegistry()));
    return extra;
}

// The app over the loopback server, with the demo debts served before any test signs in, so the
// first requests already find data.
struct ShopApp : testing_support::LoopbackApp {
    explicit ShopApp(std::vector<fw::Override> extra = {}) : LoopbackApp(withRegistry(std::move(extra))) {
        product.serveDemoDebts();
    }
    // Returns the matching requests in the order the server recorded them, so last() is the
    // latest. The path is matched by prefix: "/api/v1/customers" also matches
    // "/api/v1/customers/110". An empty result has no last(), so callers first make sure that the
    // request was sent.
    QList<fake_api::RecordedRequest> sent(const QByteArray& method, const QByteArray& prefix) const {
        QList<fake_api::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method && r.rawPath.startsWith(prefix)) out.append(r);
        return out;
    }
};

// Keeps what it was handed: the shared file's name and bytes.
class KeptShare : public fw::FileShare {
public:
    // The two lists run in parallel: each shared file adds one entry to both, at the same index.
    QStringList names;
    QList<QByteArray> files;

protected:
    // Reads the bytes during the call, so the checks do not depend on the file still existing
    // afterwards. Returning true tells the caller that the share went through.
    QCoro::Task<bool> shareFile(QString path, QString, QString) override {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        names << QFileInfo(path).fileName();
        files << f.readAll();
        co_return true;
    }
};

// With the outbox's database, and a device whose network can go.
struct Device {
    QTemporaryDir dir;
    // Shared so that the override below can hold its own reference: the test flips the value and
    // the app sees it on its next question.
    std::shared_ptr<bool> network = std::make_shared<bool>(true);
};
// Device comes first among the bases because bases are built in that order: the directory and the
// network flag must exist when the arguments for ShopApp are made. Destruction runs the other way,
// so the app is gone before the database's directory is removed.
struct OutboxShopApp : Device, ShopApp {
    OutboxShopApp()
        : ShopApp({localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/kivora.sqlite")),
                   outboxHasNetworkProvider.overrideWithValue(std::function<bool()>([n = network] { return *n; }))}) {}
};

}  // namespace

TEST(ShopEndToEnd, SaraAddsToACustomersAccount) {
    ShopApp app;
    app.signIn(QStringLiteral("sara@example.com"));
    auto list = app.make<CustomersScreenModel>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->list()->model()->count() == 20; }, 10000));
    // Read before a customer is opened, because the prefix would match that request too. The list
    // opens sorted by balance on page 1, with no currency parameter.
    EXPECT_EQ(app.sent("GET", "/api/v1/customers").last().rawQuery, "sort=balance&page=1");

    auto screen = app.make<CustomerScreenModel>();
    screen->setUserId(110);
    // The wait has to come before the debt is dereferenced below, since customer and debt arrive
    // over the socket some time after the id is set.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->quickAddAllowed(); }, 10000));
    EXPECT_EQ(screen->body(), CustomerScreenModel::Body::Page);
    // A copy, kept as the state before the charge, to compare with the debt the screen shows at
    // the end.
    const Debt debt = *screen->debt();

    QuickAddSheetModel sheet(debt, app.container->read(appRegistryProvider));
    // The sheet is built by hand with its debt and registry and not through make, so it has to be
    // given the container before it can save.
    sheet.setContainer(app.container.get());
    sheet.amount()->edit(QStringLiteral("7500"));
    sheet.note()->edit(QStringLiteral("   "));
    runCommand(sheet.save());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !app.sent("POST", "/api/v1/debts/" + debt.id.toUtf8() + "/entries").isEmpty(); }, 10000));
    const auto body = app.sent("POST", "/api/v1/debts/" + debt.id.toUtf8() + "/entries").last().json();
    ASSERT_TRUE(body);
    // A charge goes out with the direction i_gave, and its amount as a string, not as a JSON
    // number.
    EXPECT_EQ((*body)["kind"], "charge");
    EXPECT_EQ((*body)["direction"], "i_gave");
    EXPECT_EQ((*body)["amount"], "7500");
    EXPECT_FALSE(body->contains("note"));  // only spaces

    // The account's debt reloads after the charge, and the open screen follows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->debt() && !(*screen->debt() == debt); }, 10000));
    EXPECT_TRUE(screen->quickAddAllowed());
}

TEST(ShopEndToEnd, OfflineTheChargeWaitsOnTheCustomersScreen) {
    OutboxShopApp app;
    app.signIn(QStringLiteral("sara@example.com"));
    auto screen = app.make<CustomerScreenModel>();
    screen->setUserId(110);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->quickAddAllowed(); }, 10000));
    const Debt debt = *screen->debt();
    auto waiting = app.make<OutboxSectionModel>();
    // The section lists the waiting entries of the accounts on this screen, so it needs their ids
    // before it has anything to show.
    waiting->setDebtIds(screen->accountIds());
    ASSERT_TRUE(waiting->items());
    EXPECT_EQ(waiting->items()->count(), 0);

    *app.network = false;
    // The flag tells the outbox that there is no network, and stopping the server means that a
    // request sent anyway could not arrive.
    app.server.stop();
    QuickAddSheetModel sheet(debt, app.container->read(appRegistryProvider));
    sheet.setContainer(app.container.get());
    sheet.amount()->edit(QStringLiteral("7500"));
    runCommand(sheet.save());
    // If no toast comes, the sheet's own error is printed, which tells a refused save from one
    // that was never answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.toasts.isEmpty(); }, 10000)) << sheet.generalError().toStdString();
    EXPECT_EQ(app.toasts.last()[0].toString(), "Saved. It will be sent by itself when you're back online.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->items()->count() == 1; }, 10000));
    // An entry without a debt id becomes an empty string here, so the comparison fails cleanly
    // instead of dereferencing an empty optional.
    EXPECT_EQ(waiting->items()->shown().first().debtId.value_or(QString()), debt.id);
}

TEST(ShopEndToEnd, TurnOnSendsPatchAndOpensTheCustomers) {
    ShopApp app;
    app.signIn(QStringLiteral("shilan@example.com"));
    auto card = app.make<ShopSuggestionCardModel>();
    card->setSuggested(true);
    // Lets the events that setSuggested left pending run before the card is asked whether it
    // shows.
    drainEvents();
    EXPECT_TRUE(card->shown());
    runCommand(card->turnOn());
    const auto patches = app.sent("PATCH", "/api/v1/me");
    // Stops the test when nothing was sent, because last() on an empty list is not allowed.
    ASSERT_FALSE(patches.isEmpty());
    EXPECT_EQ((*patches.last().json())["shop_mode"], true);
    // The signed-in user held by the app must change too, not just the server's copy.
    EXPECT_TRUE(app.user()->shopMode);
    EXPECT_FALSE(card->shown());  // dismissed for this account
    EXPECT_EQ(app.location(), "/friends/customers");
}

TEST(ShopEndToEnd, RebinsCustomersComeWithTheShopModeOffer) {
    ShopApp app;
    app.signIn(QStringLiteral("rebin@example.com"));
    // Asks the repository anew on each call, with the same page and an empty query, so a
    // difference between the two calls comes from the answer to the offer.
    const auto customers = [&] {
        return testing_support::runTask(
            app.container->read(shopRepositoryProvider)->customers(1, ListQuery(), fw::CancelToken()));
    };
    EXPECT_TRUE(customers().data.isEmpty());
    // Accepting the offer is the single step between the empty list and the filled one.
    testing_support::runTask(app.container->read(profileRepositoryProvider)->answerShopModeOffer(true));
    EXPECT_FALSE(customers().data.isEmpty());
}

TEST(ShopEndToEnd, ThePosterAsksForItsFormatAndLanguage) {
    // Kept under its own type so the test can read the names and bytes. The override takes it as a
    // FileShare, hence the conversion on the next line.
    auto share = std::make_shared<KeptShare>();
    ShopApp app({fw::fileShareProvider.overrideWithValue(std::shared_ptr<fw::FileShare>(share))});
    app.signIn(QStringLiteral("sara@example.com"));
    auto sheet = app.make<ShopPosterSheetModel>();
    sheet->chooseFormat(QStringLiteral("a6"));
    sheet->chooseLanguage(QStringLiteral("ar"));
    runCommand(sheet->share());
    EXPECT_FALSE(sheet->busy());
    // Checked from both sides: what the fake API understood, and below it the raw query as it came
    // over the socket.
    EXPECT_EQ(app.product.shop().lastPosterFormat, "a6");
    EXPECT_EQ(app.product.shop().lastPosterLanguage, "ar");
    EXPECT_EQ(app.sent("GET", "/api/v1/me/shop-poster.pdf").last().rawQuery, "format=a6&lang=ar");
    // Shared as the receipts share their PDFs: the file under its fixed name.
    ASSERT_EQ(share->files.size(), 1);
    EXPECT_EQ(share->names.first(), "kivora-poster.pdf");
    // The signature shows that the PDF's bytes were already in the file when it was handed over to
    // be shared.
    EXPECT_TRUE(share->files.first().startsWith("%PDF-"));
}
