// QR codes over the fake product API on a real socket, with the composed app: the personal code loads and resets,
// a person link on the web host lands on the link page's route, and the people behind codes show by relationship;
// a friend with one open debt offers "Record payment", which opens the entry sheet with the amount; a photo of a
// person code read through the scanner opens that person's sheet from the server.
#include "app/composition/app_composition.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/session/my_qr.h"
#include "app/core/widgets/amount_field.h"
#include "app/core/widgets/qr_code.h"
#include "app/features/debt_detail/presentation/record_entry_sheet.h"
#include "app/features/qr/application/scanner_loader.h"
#include "app/features/qr/domain/friend_qr.h"
#include "app/features/qr/domain/qr_payload.h"
#include "app/features/qr/presentation/qr_result.h"
#include "app/features/qr/presentation/scanner_view.h"
#include "framework/platform/photo_picker.h"
#include "tests/support/fake_api/friends_routes.h"
#include "tests/support/loopback_app.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Each test in this file builds one of these and starts signed in, with the demo debts served over
// the loopback socket. Tests then act on the app's models and read what came of it from the base:
// opened sheets, router location and requests seen by the server.
struct QrApp : testing_support::LoopbackApp {
    QTemporaryDir dir;

    explicit QrApp(std::vector<fw::Override> extra = {}) {
        // The fixture's own overrides come first and the test's extras are moved in behind them.
        // dir is a member, so it is already constructed when the database path inside it is built
        // here.
        std::vector<fw::Override> overrides{
            appRegistryProvider.overrideWithValue(composeAppRegistry()),
            localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/kivora.sqlite"))};
        overrides.insert(overrides.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
        launch(std::move(overrides));
        testing_support::TestSession::settled(*container);
        // The debts are in place before signIn, so that whatever the app loads for the signed-in
        // user already finds them on the server.
        product.serveDemoDebts();
        router();
        drainEvents();
        signIn(QStringLiteral("shilan@example.com"));
    }
    // Runs the event loop until the condition holds, for at most 5 seconds, and returns false on a
    // timeout. Callers assert the result, since the lines after it would otherwise read a state
    // that never came.
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }
    // Asks the redirector directly and does not navigate: it gets both the full link and its bare
    // path, and the answer is the location to go to instead, or nothing.
    std::optional<QString> redirect(const QString& link) {
        const QUrl uri(link);
        return container->read(routerProvider)->redirector().redirect(uri, uri.path());
    }
    // The caller owns the model. Setting the token starts the load, so the model is still Loading
    // when it is returned and tests wait for its appearance to change.
    std::unique_ptr<QrResultContentState> result(const QString& token) {
        auto m = make<QrResultContentState>();
        m->setToken(token);
        return m;
    }
    // Shilan's open debts with a person, as the demo world holds them.
    QList<Debt> openWith(qint64 person) {
        // Built from the server's own world, not from what the app loaded: it keeps the debts that
        // Shilan sees and whose other side is the person, turns each into her view, then leaves
        // the choice of open ones to openDebts.
        QList<Debt> all;
        const auto& world = product.world();
        for (const auto& d : world.debts)
            if (world.sees(d, fake_api::DemoWorld::kShilan) &&
                fake_api::DemoWorld::otherOf(d, fake_api::DemoWorld::kShilan) == person)
                all << world.debtFor(d, fake_api::DemoWorld::kShilan);
        return openDebts(all);
    }
};

// Answers a photo request with whatever files holds at that moment and ignores the arguments. The
// test keeps its own shared pointer to it, so it can swap the photo between cases while the app
// holds the same object.
class Picker : public fw::PhotoPicker {
public:
    QStringList files;
    QCoro::Task<QStringList> pick(bool, int, QString) override { co_return files; }
};

// A photo of the code as the QR card paints it: its colours on white, through the QR item's own painting.
QString paintedCode(const QTemporaryDir& dir, const QString& payload) {
    QrCode item;
    item.setPayload(payload);
    item.setDark(QColor(0x0F, 0x1B, 0x26));
    item.setFinder(QColor(0x00, 0x3C, 0x67));
    item.setSize(QSizeF(480, 480));
    QImage image(480, 480, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so without this fill the area around the dark modules
    // would be noise instead of white.
    image.fill(Qt::white);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    const QString path = dir.filePath(QStringLiteral("code.png"));
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed save is recorded
    // and the path is returned all the same. The file name is fixed: a second call with the same
    // folder replaces the first photo.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

TEST(QrEndToEnd, APhotoOfAPersonCodeOpensTheirSheetFromTheServer) {
    auto picker = std::make_shared<Picker>();
    // Only the picker is faked here. The scanner controller is the real one, loaded from the built
    // library, so the painted code has to be decoded from its pixels.
    QrApp e({fw::photoPickerProvider.overrideWithValue(std::shared_ptr<fw::PhotoPicker>(picker)),
             scannerControllerFactoryProvider.overrideWithValue(
                 ScannerControllerFactory([] { return makeScannerController(QStringLiteral(KIVORA_SCANNER_PATH)); }))});
    auto scanner = e.make<ScannerViewState>();
    drainEvents();
    QTemporaryDir photos;
    using A = QrResultContentState::Appearance;
    // One row uses the web link and the other the custom scheme, so both forms go through the
    // photo path, and the two people differ in relationship: 155 shows as Person, 101 as Friend.
    const struct {
        QString link;
        qint64 person;
        A appearance;
    } cases[] = {
        {"https://kivora.example/u/" + fake_api::demoQrToken(155), 155, A::Person},
        {"kivora://u/" + fake_api::demoQrToken(101), 101, A::Friend},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        const QString token = fake_api::demoQrToken(c.person);
        picker->files = {paintedCode(photos, c.link)};
        // Counted before the photo is read, so the wait below ends on a new sheet and not on one
        // left from the case before.
        const int sheets = e.sheets.size();
        scanner->fromPhoto();
        ASSERT_TRUE(e.waitFor([&] { return e.sheets.size() > sheets; })) << scanner->notice().toStdString();
        // An opened sheet is recorded as a list: entry 0 is the id that finishDismissed takes,
        // entry 1 the QML address and entry 2 the map of properties. It is copied, so later sheets
        // cannot disturb it.
        const QList<QVariant> sheet = e.sheets.last();
        EXPECT_TRUE(sheet.at(1).toUrl().toString().endsWith("QrResultSheet.qml"));
        ASSERT_EQ(sheet.at(2).toMap().value("token").toString(), token);

        // Marks where this case's requests begin. The search below starts at this offset, so a
        // lookup made earlier cannot satisfy it.
        const int before = e.server.requests().size();
        auto shown = e.result(token);
        ASSERT_TRUE(e.waitFor([&] { return shown->appearance() != A::Loading; }));
        EXPECT_EQ(shown->appearance(), c.appearance);
        ASSERT_TRUE(shown->shown());
        EXPECT_EQ(shown->shown()->user.id, c.person);
        EXPECT_EQ(shown->name(), e.product.world().person(c.person).name);
        const auto& asked = e.server.requests();
        EXPECT_TRUE(std::any_of(asked.begin() + before, asked.end(), [&](const fake_api::RecordedRequest& r) {
            return r.method == "GET" && r.rawPath == "/api/v1/users/qr/" + token.toUtf8();
        }));
        e.host.finishDismissed(sheet.at(0).toInt());
        drainEvents();
    }
}

TEST(QrEndToEnd, ThePersonalCodeLoadsAsAPersonLinkAndAResetGivesANewOne) {
    QrApp e;
    // The subscription is held to the end of the test, so the provider has a listener while the
    // code loads and while it resets.
    auto watching = e.container->listen(myQrProvider, [](const auto&, const auto&) {});
    ASSERT_TRUE(e.waitFor([&] { return e.container->read(myQrProvider).hasValue(); }));
    const QrCodeInfo before = e.container->read(myQrProvider).value();
    const auto target = parseQrTarget(before.payload);
    // Both halves are asserted because the next line's std::get throws if the target is of another
    // kind.
    ASSERT_TRUE(target && std::holds_alternative<PersonQr>(*target)) << before.payload.toStdString();
    EXPECT_EQ(std::get<PersonQr>(*target).token, before.qrToken);

    // The reset runs to its end before the state is read again. The earlier info was copied out,
    // so the two tokens compared below are really the old and the new one.
    runTask(e.container->read(myQrProvider.notifier())->reset());
    const QrCodeInfo after = e.container->read(myQrProvider).value();
    EXPECT_NE(after.qrToken, before.qrToken);
    EXPECT_TRUE(parseQrTarget(after.payload));
}

TEST(QrEndToEnd, AWebPersonLinkLandsOnTheLinkPageAndPeopleShowByRelationship) {
    QrApp e;
    e.product.serveDemoDebts().seedInvitations();  // the demo's world as a whole
    e.product.debtWrites()->startDemo();
    const QString stranger = fake_api::demoQrToken(155);
    // The redirect drops scheme and host and keeps the path. The push after it shows that this
    // path is a route of its own and is not sent on elsewhere.
    EXPECT_EQ(e.redirect("https://kivora.example/u/" + stranger), "/u/" + stranger);
    e.router().push("/u/" + stranger);
    EXPECT_EQ(e.location(), "/u/" + stranger);

    // The demo's person codes, each as its result shows it (a friend's open debts once their list loads).
    using A = QrResultContentState::Appearance;
    using D = FriendQrContentModel::Debts;
    using R = RelationshipStatus;
    // Not every column is compared in every row: status is skipped for Expired, and debts is read
    // for Friend rows alone. The D::Loading in the stranger's row, for example, is just a filler.
    const struct {
        const char* what;
        A appearance;
        R status;
        D debts;
    } cases[] = {
        {"a stranger", A::Person, R::none, D::Loading},
        {"she asked them", A::Person, R::requestSent, D::Loading},
        {"they asked her", A::Person, R::requestReceived, D::Loading},
        {"a friend, nothing open", A::Friend, R::friends, D::None},
        {"a friend, one open debt", A::Friend, R::friends, D::One},
        {"a friend, two open debts", A::Friend, R::friends, D::Several},
        {"an open account owing her", A::Friend, R::friends, D::One},
        {"reset long ago", A::Expired, R::none, D::Loading},
    };
    const QList<fake_api::DemoPersonCode> codes = fake_api::demoPersonCodes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows are matched to the demo's codes by their wording, so a label changed on one side
        // alone ends the test at the assertion below, before the iterator is dereferenced.
        const auto code = std::find_if(codes.begin(), codes.end(), [&](const auto& d) { return d.what == c.what; });
        ASSERT_NE(code, codes.end());
        EXPECT_TRUE(parseQrTarget("kivora://u/" + code->token));
        auto shown = e.result(code->token);
        ASSERT_TRUE(e.waitFor([&] { return shown->appearance() != A::Loading; }));
        EXPECT_EQ(shown->appearance(), c.appearance);
        if (c.appearance != A::Expired) EXPECT_EQ(shown->shown()->relationship.status, c.status);
        if (c.appearance != A::Friend) continue;
        auto actions = e.make<FriendQrContentModel>();
        actions->setProfile(*shown->shown());
        ASSERT_TRUE(e.waitFor([&] { return actions->debts() != D::Loading; }));
        EXPECT_EQ(actions->debts(), c.debts);
        // Counting one debt does not tell an account from an ordinary debt, so this row also
        // checks the plan: the payment is entered as a charge that she received.
        if (QString::fromUtf8(c.what).startsWith("an open account")) {
            const auto plan = quickPaymentFor(actions->openDebtList().first());
            ASSERT_TRUE(plan);
            EXPECT_EQ(plan->kind, EntryKind::charge);
            EXPECT_EQ(plan->iReceived, true);
        }
    }
}

TEST(QrEndToEnd, RecordPaymentOnAFriendsOnlyOpenDebtOpensTheEntrySheetWithTheAmount) {
    QrApp e;
    qint64 friendId = 0;
    // Looks for a suitable friend instead of naming one. The second loop condition stops at the
    // first match, and 0 stands for none found.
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
    // The sheet's model travels as a raw pointer in its properties; value gives null for another
    // type. It is used only before the sheet is dismissed below.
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
    // Taken while the payment page is open. The held scan, the own code and the final person code
    // are all measured against this count.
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
    // Comes straight after the own code with no wait between: a scan that ends in a notice opens
    // nothing, so it does not hold back the next text.
    scanner->handle(QStringLiteral("WIFI:S:home;T:WPA;P:secret;;"));
    EXPECT_EQ(scanner->notice(), "This is not a Kivora code.");

    // This is the person held back while the payment page was open. It acts now, so a scan refused
    // during a hold is not remembered as already seen.
    scanner->handle("kivora://u/" + fake_api::demoQrToken(155));
    ASSERT_TRUE(e.waitFor([&] { return e.sheets.size() > sheets; }));
    EXPECT_TRUE(e.sheets.last().at(1).toUrl().toString().endsWith("QrResultSheet.qml"));
    EXPECT_EQ(e.sheets.last().at(2).toMap().value("token").toString(), fake_api::demoQrToken(155));
    e.host.finishDismissed(e.sheets.last().at(0).toInt());
    drainEvents();
}

}  // namespace
