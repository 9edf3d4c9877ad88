// QR codes over the fake product API on a real socket, with the composed app: the personal code loads and resets,
// a person link on the web host lands on the link page's route, and the people behind codes show by relationship;
// a friend with one open debt offers "Record payment", which opens the entry sheet with the amount.
#include "app/composition/app_composition.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/session/my_qr.h"
#include "app/features/debt_detail/presentation/record_entry_sheet.h"
#include "app/core/widgets/amount_field.h"
#include "app/features/qr/domain/friend_qr.h"
#include "app/features/qr/domain/qr_payload.h"
#include "app/features/qr/presentation/qr_result.h"
#include "app/features/qr/presentation/scanner_view.h"
#include "tests/support/fake_api/friends_routes.h"
#include "tests/support/loopback_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

struct QrApp : testing_support::LoopbackApp {
    QTemporaryDir dir;

    QrApp() {
        launch({appRegistryProvider.overrideWithValue(composeAppRegistry()),
                localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/kivora.sqlite"))});
        testing_support::TestSession::settled(*container);
        product.serveDemoDebts();
        router();
        drainEvents();
        signIn(QStringLiteral("shilan@example.com"));
    }
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }
    std::optional<QString> redirect(const QString& link) {
        const QUrl uri(link);
        return container->read(routerProvider)->redirector().redirect(uri, uri.path());
    }
    std::unique_ptr<QrResultContentState> result(const QString& token) {
        auto m = make<QrResultContentState>();
        m->setToken(token);
        return m;
    }
    // Shilan's open debts with a person, as the demo world holds them.
    QList<Debt> openWith(qint64 person) {
        QList<Debt> all;
        const auto& world = product.world();
        for (const auto& d : world.debts)
            if (world.sees(d, fake_api::DemoWorld::kShilan) && fake_api::DemoWorld::otherOf(d, fake_api::DemoWorld::kShilan) == person)
                all << world.debtFor(d, fake_api::DemoWorld::kShilan);
        return openDebts(all);
    }
};

TEST(QrEndToEnd, ThePersonalCodeLoadsAsAPersonLinkAndAResetGivesANewOne) {
    QrApp e;
    auto watching = e.container->listen(myQrProvider, [](const auto&, const auto&) {});
    ASSERT_TRUE(e.waitFor([&] { return e.container->read(myQrProvider).hasValue(); }));
    const QrCodeInfo before = e.container->read(myQrProvider).value();
    const auto target = parseQrTarget(before.payload);
    ASSERT_TRUE(target && std::holds_alternative<PersonQr>(*target)) << before.payload.toStdString();
    EXPECT_EQ(std::get<PersonQr>(*target).token, before.qrToken);

    runTask(e.container->read(myQrProvider.notifier())->reset());
    const QrCodeInfo after = e.container->read(myQrProvider).value();
    EXPECT_NE(after.qrToken, before.qrToken);
    EXPECT_TRUE(parseQrTarget(after.payload));
}

TEST(QrEndToEnd, AWebPersonLinkLandsOnTheLinkPageAndPeopleShowByRelationship) {
    QrApp e;
    const QString stranger = fake_api::demoQrToken(155);
    EXPECT_EQ(e.redirect("https://kivora.example/u/" + stranger), "/u/" + stranger);
    e.router().push("/u/" + stranger);
    EXPECT_EQ(e.location(), "/u/" + stranger);

    using A = QrResultContentState::Appearance;
    const std::pair<QString, A> cases[] = {
        {stranger, A::Person},
        {fake_api::demoQrToken(152), A::Person},  // she asked them
        {fake_api::demoQrToken(140), A::Person},  // they asked her
        {fake_api::demoQrToken(101), A::Friend},
        {QStringLiteral("demo-qr-expired-01"), A::Expired},
    };
    for (const auto& [token, expected] : cases) {
        auto shown = e.result(token);
        ASSERT_TRUE(e.waitFor([&] { return shown->appearance() != A::Loading; })) << token.toStdString();
        EXPECT_EQ(shown->appearance(), expected) << token.toStdString();
    }
}

TEST(QrEndToEnd, RecordPaymentOnAFriendsOnlyOpenDebtOpensTheEntrySheetWithTheAmount) {
    QrApp e;
    qint64 friendId = 0;
    for (qint64 id = 101; id <= 123 && !friendId; ++id) {
        const QList<Debt> open = e.openWith(id);
        if (open.size() == 1 && quickPaymentFor(open.first())) friendId = id;
    }
    ASSERT_NE(friendId, 0) << "no friend of the demo world has exactly one payable open debt";
    auto shown = e.result(fake_api::demoQrToken(friendId));
    ASSERT_TRUE(e.waitFor([&] { return shown->appearance() == QrResultContentState::Appearance::Friend; }));

    auto actions = e.make<FriendQrContentModel>();
    actions->setProfile(*shown->shown());
    ASSERT_TRUE(e.waitFor([&] { return actions->debts() == FriendQrContentModel::Debts::One; }));
    const auto plan = quickPaymentFor(actions->openDebtList().first());
    ASSERT_TRUE(plan);
    const int before = e.sheets.size();
    actions->pay(0);
    ASSERT_TRUE(e.waitFor([&] { return e.sheets.size() > before; }));
    auto* sheet = e.sheets.last().at(2).toMap().value("model").value<RecordEntrySheetModel*>();
    ASSERT_NE(sheet, nullptr) << e.sheets.last().at(1).toUrl().toString().toStdString();
    EXPECT_EQ(sheet->amount()->parsed(), plan->amount.amount);
    QSignalSpy closed(actions.get(), &FriendQrContentModel::closeRequested);
    e.host.finishDismissed(e.sheets.last().at(0).toInt());
    drainEvents();
    EXPECT_TRUE(closed.isEmpty());  // dismissed without recording: the result stays
}

TEST(QrEndToEnd, AScannedTextActsByItsKindOnceAtATime) {
    QrApp e;
    auto watching = e.container->listen(myQrProvider, [](const auto&, const auto&) {});
    ASSERT_TRUE(e.waitFor([&] { return e.container->read(myQrProvider).hasValue(); }));
    const QrCodeInfo own = e.container->read(myQrProvider).value();
    auto scanner = e.make<ScannerViewState>();
    drainEvents();
    const QString start = e.location();

    const QString payment = QStringLiteral("PAYabcdefghij0123456");
    scanner->handle("kivora://pq/" + payment);
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/pq/" + payment; })) << e.location().toStdString();
    const int sheets = e.sheets.size();
    scanner->handle("https://kivora.example/u/" + fake_api::demoQrToken(155));  // held while the payment page is open
    drainEvents();
    EXPECT_EQ(e.sheets.size(), sheets);
    e.router().pop();
    ASSERT_TRUE(e.waitFor([&] { return e.location() == start; }));
    scanner->handle("https://kivora.example/pq/" + payment);  // the same code, just back: ignored for 3 s
    drainEvents();
    EXPECT_EQ(e.location(), start);

    scanner->handle(own.payload);
    EXPECT_EQ(scanner->notice(), "That's your own code.");
    EXPECT_EQ(e.sheets.size(), sheets);
    scanner->handle(QStringLiteral("WIFI:S:home;T:WPA;P:secret;;"));
    EXPECT_EQ(scanner->notice(), "This is not a Kivora code.");

    scanner->handle("kivora://u/" + fake_api::demoQrToken(155));
    ASSERT_TRUE(e.waitFor([&] { return e.sheets.size() > sheets; }));
    EXPECT_TRUE(e.sheets.last().at(1).toUrl().toString().endsWith("QrResultSheet.qml"));
    EXPECT_EQ(e.sheets.last().at(2).toMap().value("token").toString(), fake_api::demoQrToken(155));
    e.host.finishDismissed(e.sheets.last().at(0).toInt());
    drainEvents();
}

}  // namespace
