// Payment by QR, moving a debt and archiving over the fake product API on a real socket, signed in as the demo
// account: the sheet's code is paid by the other party while the page polls and leads to its receipt; a payer's
// link pays once and clears the debt; a move to a friend shows on the debt and is withdrawn; an offered debt is
// accepted; a cleared debt goes to the archive and back.
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/paged_list_model.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/utils/platform_services.h"
#include "app/features/debt_detail/presentation/payment_qr/pay_by_qr_screen.h"
#include "app/features/debt_detail/presentation/payment_qr/payment_qr_screen.h"
#include "app/features/debt_detail/presentation/payment_qr/receive_by_qr_sheet.h"
#include "app/features/reports/presentation/people_picker.h"
#include "app/features/transfers/presentation/transfer_actions.h"
#include "app/features/transfers/presentation/transfer_ports.h"
#include "app/features/transfers/presentation/transfer_views.h"
#include "framework/async/detach.h"
#include "framework/platform/app_timer.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/support/fake_api/debt_write_routes.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

namespace {

// Runs the payment, move and archive flows through the real view models and repository against a
// fake HTTP server, then checks the app's state and the recorded requests together. QrApp
// registers the debt features, opens a local database, seeds the server and signs in, and each
// test waits for /home before it acts. Flows that ask the user something run detached, while the
// test answers their sheets through answerNext. Debts are read again through the repository after
// a change, so a check does not rest on the copy the test passed in.
std::shared_ptr<const AppRegistry> debtRegistry() {
    auto r = std::make_shared<AppRegistry>();
    registerDebtFeatures(*r);
    r->bind<PeoplePickerPorts>().pickReportPeople = &pickReportPeople;
    return r;
}

struct QrApp : testing_support::LoopbackApp {
    explicit QrApp(const QString& db)
        : LoopbackApp({appRegistryProvider.overrideWithValue(debtRegistry()),
                       localDbProvider.overrideWithValue(LocalDb::openAt(db))}) {
        product.serveDemoDebts();
        product.debtWrites()->startDemo(std::chrono::seconds(8));
        signIn(QStringLiteral("shilan@example.com"));
    }
    // Matches the method and the raw path exactly and keeps the server's order, so a DELETE on the
    // same path as a POST is counted apart.
    QList<fake_api::RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
        QList<fake_api::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method && r.rawPath == path) out.append(r);
        return out;
    }
    Debt debt(const QString& id) { return runTask(container->read(debtsRepositoryProvider)->debt(id)); }
    // Answers the sheet opened last, once one more than `before` is open.
    void answerNext(qsizetype before, const QVariant& value) {
        // The caller must take `before` ahead of the step that opens the sheet; a sheet that is
        // already open then satisfies the wait at once. A timeout here ends only this helper, not
        // the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheets.size() > before; }, 10000));
        // A recorded sheet's first value is the id the host needs to finish it; its third is the
        // property map handed to the view.
        host.finish(sheets.last()[0].toInt(), value);
    }
    void settle(QCoro::Task<void> task) {
        bool done = false;
        fw::detach(
            [](QCoro::Task<void> t, bool* d) -> QCoro::Task<void> {
                co_await std::move(t);
                *d = true;
            }(std::move(task), &done),
            "[test] flow");
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    }
};

TEST(PaymentQrEndToEnd, TheOtherPartyPaysTheSheetsCodeWhileThePagePollsAndItsReceiptOpens) {
    // Declared first, so the manual clock exists before the app and its timers and is destroyed
    // after them.
    fw::ManualClock clock(fw::Instant::fromMillis(QDateTime::currentMSecsSinceEpoch()));
    // Declared before the app, so the database's directory is removed only after the app is gone.
    QTemporaryDir dir;
    QrApp e(dir.path() + "/kivora.sqlite");
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.location() == "/home"; }, 10000));
    // This copy from before the payment is the baseline for the balance check at the end.
    const Debt owed = e.debt(QStringLiteral("dbt_demo_1"));
    ASSERT_TRUE(owed.canReceiveByQr);

    ReceiveByQrSheetModel sheet(owed);
    sheet.setContainer(e.container.get());
    sheet.amount()->field()->setText(QStringLiteral("100,000"));
    sheet.showDiscount();
    sheet.discount()->field()->setText(QStringLiteral("5,000"));
    runCommand(sheet.show());
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.location() == "/payment-qr/pqr_1"; }, 10000));
    const auto posts = e.sent("POST", "/api/v1/debts/dbt_demo_1/payment-qr");
    ASSERT_EQ(posts.size(), 1);
    // The grouped text "100,000" goes out as the string "100000". The comparison is on ordered
    // JSON, so the order of the keys counts too.
    EXPECT_EQ(*posts[0].json(), (nlohmann::ordered_json{{"amount", "100000"}, {"discount", "5000"}}));

    const PaymentQrCode code = runTask(e.container->read(debtsRepositoryProvider)->paymentQr(QStringLiteral("pqr_1")));
    auto page = e.make<PaymentQrScreenModel>();
    page->open(code);
    EXPECT_EQ(page->status(), PaymentQrScreenModel::Waiting);
    // Each round moves the manual clock two seconds so that the status timer can fire, then waits
    // in real time for the socket's answer. Five rounds cover ten seconds of clock time, past the
    // eight given to startDemo, and the bound keeps a code that stays unpaid from looping forever.
    for (int i = 0; i < 5 && page->status() == PaymentQrScreenModel::Waiting; ++i) {
        clock.advance(std::chrono::seconds(2));
        (void)QTest::qWaitFor([&] { return !page->checking(); }, 5000);
        drainEvents();
    }
    ASSERT_EQ(page->status(), PaymentQrScreenModel::Used);
    ASSERT_TRUE(page->hasReceipt());
    page->openReceipt();
    drainEvents();
    EXPECT_TRUE(e.location().startsWith(QStringLiteral("/receipts/entry_qr_")));
    // The debt counts the payment and its discount at once.
    EXPECT_EQ(e.debt(QStringLiteral("dbt_demo_1")).balance.remaining.amount, owed.balance.remaining.amount - 105000);
}

TEST(PaymentQrEndToEnd, APayersLinkPaysOnceAndClearsTheDebt) {
    QTemporaryDir dir;
    QrApp e(dir.path() + "/kivora.sqlite");
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.location() == "/home"; }, 10000));
    e.router().push(QStringLiteral("/pq/pqdemosettlelaptop01"));
    drainEvents();
    // The payment belongs to this object, not to a model: both models below attach to it and share
    // one outcome.
    QObject page;
    auto first = e.make<PayByQrScreenModel>();
    first->attachTo(&page, QStringLiteral("pqdemosettlelaptop01"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->appearance() == PayByQrScreenModel::Paid; }, 10000));
    EXPECT_TRUE(first->settled());
    auto second = e.make<PayByQrScreenModel>();
    second->attachTo(&page, QStringLiteral("pqdemosettlelaptop01"));
    drainEvents();
    EXPECT_EQ(second->appearance(), PayByQrScreenModel::Paid);
    // Two models were attached, yet one request is expected, because the second took over the
    // outcome already held for the page.
    const auto pays = e.sent("POST", "/api/v1/payment-qr/pay");
    ASSERT_EQ(pays.size(), 1);
    EXPECT_EQ(*pays[0].json(), (nlohmann::ordered_json{{"token", "pqdemosettlelaptop01"}}));
    EXPECT_EQ(e.debt(QStringLiteral("dbt_demo_2")).status, DebtStatus::settled);
    second->share();
    drainEvents();
    EXPECT_EQ(e.location(), QStringLiteral("/share/cleared"));

    // The same code again, from another page: used, nothing recorded.
    QObject again;
    auto used = e.make<PayByQrScreenModel>();
    used->attachTo(&again, QStringLiteral("pqdemosettlelaptop01"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return used->appearance() == PayByQrScreenModel::Failed; }, 10000));
    // The server's refusal of a used code counts as known, which gives it its own message instead
    // of the general error state.
    EXPECT_TRUE(used->failureKnown());
}

TEST(PaymentQrEndToEnd, AMoveToAFriendShowsOnTheDebtAndIsWithdrawn) {
    QTemporaryDir dir;
    QrApp e(dir.path() + "/kivora.sqlite");
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.location() == "/home"; }, 10000));
    // Stands in for the calling screen: the flows take a QObject, and this one carries the
    // container they work with.
    L10nViewModel screen;
    screen.setContainer(e.container.get());
    const Debt orphan = e.debt(QStringLiteral("dbt_demo_orphan"));
    ASSERT_TRUE(orphan.permissions && orphan.permissions->canTransfer);

    qsizetype before = e.sheets.size();
    bool done = false;
    // The flow suspends until its sheets are answered, so it must run beside the test. The lambda
    // captures nothing and takes everything as parameters, because a coroutine's parameters live
    // in its frame while captures would die with the temporary lambda.
    fw::detach(
        [](QObject* s, Debt d, bool* flag) -> QCoro::Task<void> {
            co_await startDebtTransfer(s, d);
            *flag = true;
        }(&screen, orphan, &done),
        "[test] move");
    e.answerNext(before, QStringLiteral("friend"));
    // The people picker lists the friends; the first one is tapped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.sheets.size() > before + 1; }, 10000));
    // The picker's state object travels to the view inside the sheet's properties, so the test can
    // tap a row without any QML.
    auto* picker = qobject_cast<PeoplePickerState*>(e.sheets.last()[2].toMap().value("pickerState").value<QObject*>());
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->multiple());
    ASSERT_NE(picker->list(), nullptr);
    QAbstractItemModel* rows = picker->list()->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->rowCount() > 0; }, 10000));
    // Looks the role number up by its QML name, so the test does not depend on the numeric value.
    const int personRole = rows->roleNames().key("person");
    const double friendId = rows->data(rows->index(0, 0), personRole).value<ReportPersonRow>().userId;
    ASSERT_TRUE(picker->tap(friendId));
    // Counted again after the picker opened and before it is finished, since finishing it lets the
    // flow open the confirmation.
    before = e.sheets.size();
    e.host.finish(e.sheets.last()[0].toInt(), true);
    e.answerNext(before, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    const auto posts = e.sent("POST", "/api/v1/debts/dbt_demo_orphan/transfer");
    ASSERT_EQ(posts.size(), 1);
    // The row holds the user id as a double; the cast makes the expected JSON value an integer.
    EXPECT_EQ(*posts[0].json(), (nlohmann::ordered_json{{"friend_id", qint64(friendId)}}));

    TransferCardModel card;
    card.setContainer(e.container.get());
    // Read again after the move, because the card needs the debt with its pending transfer;
    // `orphan` still holds the state from before.
    card.setDebt(e.debt(QStringLiteral("dbt_demo_orphan")));
    ASSERT_TRUE(card.shown());
    EXPECT_FALSE(card.canShare());
    before = e.sheets.size();
    bool cancelled = false;
    // What the card's "Cancel the move" runs.
    fw::detach(
        [](QObject* s, Debt d, bool* flag) -> QCoro::Task<void> {
            co_await cancelDebtTransfer(s, d);
            *flag = true;
        }(&card, e.debt(QStringLiteral("dbt_demo_orphan")), &cancelled),
        "[test] cancel");
    e.answerNext(before, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelled; }, 10000));
    EXPECT_EQ(e.sent("DELETE", "/api/v1/debts/dbt_demo_orphan/transfer").size(), 1);
    EXPECT_FALSE(e.debt(QStringLiteral("dbt_demo_orphan")).transfer.has_value());
}

TEST(PaymentQrEndToEnd, AnOfferedDebtIsAcceptedAndAClearedOneGoesToTheArchiveAndBack) {
    QTemporaryDir dir;
    QrApp e(dir.path() + "/kivora.sqlite");
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.location() == "/home"; }, 10000));
    e.router().push(QStringLiteral("/debt-transfers/trf_demo_2"));
    drainEvents();
    auto review = e.make<TransferReviewScreenModel>();
    review->setTransfer(QStringLiteral("trf_demo_2"));
    // The answer buttons depend on the loaded transfer, so accepting has to wait until the model
    // reports it answerable.
    ASSERT_TRUE(QTest::qWaitFor([&] { return review->answerable(); }, 10000));
    runCommand(review->accept());
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.location() == "/debts/dbt_demo_lens"; }, 10000));

    L10nViewModel screen;
    screen.setContainer(e.container.get());
    qsizetype before = e.sheets.size();
    bool archived = false;
    fw::detach(
        [](QObject* s, Debt d, bool* flag) -> QCoro::Task<void> {
            co_await archiveDebt(s, d);
            *flag = true;
        }(&screen, e.debt(QStringLiteral("dbt_demo_6")), &archived),
        "[test] archive");
    // Archiving waits for a confirmation, whereas the way back below finishes with no sheet
    // answered.
    e.answerNext(before, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return archived; }, 10000));
    EXPECT_TRUE(e.debt(QStringLiteral("dbt_demo_6")).archivedAt.has_value());
    bool back = false;
    fw::detach(
        [](QObject* s, Debt d, bool* flag) -> QCoro::Task<void> {
            co_await unarchiveDebt(s, d);
            *flag = true;
        }(&screen, e.debt(QStringLiteral("dbt_demo_6")), &back),
        "[test] unarchive");
    ASSERT_TRUE(QTest::qWaitFor([&] { return back; }, 10000));
    EXPECT_FALSE(e.debt(QStringLiteral("dbt_demo_6")).archivedAt.has_value());
}

}  // namespace
