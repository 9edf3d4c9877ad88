// The shop over the fake product API on a real socket: Sara opens her customers and one customer and adds to the
// account (sent); Shilan's "Turn on" sends PATCH /me and opens the customers; the poster request carries its
// format and language.
#include "app/composition/app_composition.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debts/presentation/home/shop_suggestion_card.h"
#include "app/features/shop/presentation/customer_screen.h"
#include "app/features/shop/presentation/customers_screen.h"
#include "app/features/shop/presentation/shop_poster_sheet.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runCommand;

namespace {

struct ShopApp : testing_support::LoopbackApp {
    ShopApp() : LoopbackApp({appRegistryProvider.overrideWithValue(composeAppRegistry())}) { product.serveDemoDebts(); }
    QList<fake_api::RecordedRequest> sent(const QByteArray& method, const QByteArray& prefix) const {
        QList<fake_api::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method && r.rawPath.startsWith(prefix)) out.append(r);
        return out;
    }
};

}  // namespace

TEST(ShopEndToEnd, SaraAddsToACustomersAccount) {
    ShopApp app;
    app.signIn(QStringLiteral("sara@example.com"));
    auto list = app.make<CustomersScreenModel>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->list()->model()->count() == 20; }, 10000));
    EXPECT_EQ(app.sent("GET", "/api/v1/customers").last().rawQuery, "sort=balance&page=1");

    auto screen = app.make<CustomerScreenModel>();
    screen->setUserId(110);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->quickAddAllowed(); }, 10000));
    EXPECT_EQ(screen->body(), CustomerScreenModel::Body::Page);
    const Debt debt = *screen->debt();

    QuickAddSheetModel sheet(debt, app.container->read(appRegistryProvider));
    sheet.setContainer(app.container.get());
    sheet.amount()->edit(QStringLiteral("7500"));
    sheet.note()->edit(QStringLiteral("   "));
    runCommand(sheet.save());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.sent("POST", "/api/v1/debts/" + debt.id.toUtf8() + "/entries").isEmpty(); },
                                10000));
    const auto body = app.sent("POST", "/api/v1/debts/" + debt.id.toUtf8() + "/entries").last().json();
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["kind"], "charge");
    EXPECT_EQ((*body)["direction"], "i_gave");
    EXPECT_EQ((*body)["amount"], "7500");
    EXPECT_FALSE(body->contains("note"));  // only spaces
}

TEST(ShopEndToEnd, TurnOnSendsPatchAndOpensTheCustomers) {
    ShopApp app;
    app.signIn(QStringLiteral("shilan@example.com"));
    auto card = app.make<ShopSuggestionCardModel>();
    card->setSuggested(true);
    drainEvents();
    EXPECT_TRUE(card->shown());
    runCommand(card->turnOn());
    const auto patches = app.sent("PATCH", "/api/v1/me");
    ASSERT_FALSE(patches.isEmpty());
    EXPECT_EQ((*patches.last().json())["shop_mode"], true);
    EXPECT_TRUE(app.user()->shopMode);
    EXPECT_FALSE(card->shown());  // dismissed for this account
    EXPECT_EQ(app.location(), "/friends/customers");
}

TEST(ShopEndToEnd, ThePosterAsksForItsFormatAndLanguage) {
    ShopApp app;
    app.signIn(QStringLiteral("sara@example.com"));
    auto sheet = app.make<ShopPosterSheetModel>();
    sheet->chooseFormat(QStringLiteral("a6"));
    sheet->chooseLanguage(QStringLiteral("ar"));
    runCommand(sheet->share());
    EXPECT_FALSE(sheet->busy());
    EXPECT_EQ(app.product.shop().lastPosterFormat, "a6");
    EXPECT_EQ(app.product.shop().lastPosterLanguage, "ar");
    EXPECT_EQ(app.sent("GET", "/api/v1/me/shop-poster.pdf").last().rawQuery, "format=a6&lang=ar");
}
