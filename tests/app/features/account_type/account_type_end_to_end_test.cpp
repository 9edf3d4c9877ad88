// The account type against the fake product API over a real socket, through the app's REST client, session and
// router: the gate's choice moving the gates on, the home prompts of an account that is asked and offered, and a
// change request followed and cancelled from the profile rows; the rows of a refused request.
#include "app/features/account_type/presentation/account_type_models.h"
#include "app/features/home/presentation/home_screen.h"
#include "tests/app/features/account_type/account_type_fixture.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QQuickItem>
#include <QTest>

using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

namespace {

// Members of a derived struct are destroyed before those of its base, which is what lets the
// screen go while the base's container is still alive.
struct Loopback : testing_support::LoopbackApp {
    std::unique_ptr<L10nViewModel> screen;  // goes before the container

    Loopback() {
        router().go(QStringLiteral("/welcome"));
        drainEvents();
        screen = make<L10nViewModel>();
    }

    // Dereferences without a check, so it needs a signed-in account.
    User user() { return *LoopbackApp::user(); }
    // A recorded open request holds the sheet's id at 0, its QML address at 1 and its properties
    // at 2. Records accumulate over a test, so index i is the i-th sheet ever opened, not the i-th
    // still open.
    QString sheetFile(int i) const { return sheets[i][1].toUrl().fileName(); }
    // Closes by the recorded id, which allows sheets to be answered in another order than they
    // were opened.
    void answer(int i, const QVariant& value) { host.finish(sheets[i][0].toInt(), value); }
    QStringList rowKeys(const AccountTypeTilesModel& rows) {
        QStringList keys;
        for (const AccountTypeTileView& t : rows.tiles()) keys << t.key;
        return keys;
    }
    // With no rows, value(0) yields a default tile, so the result is an empty text instead of an
    // out-of-range access.
    QString status(const AccountTypeTilesModel& rows) { return rows.tiles().value(0).subtitle; }
};

// The test itself navigates nowhere after signing in. The move from /account-type to /home has to
// follow from the saved answer, which clears needsAccountType in the session.
TEST(AccountTypeEndToEnd, TheGateSavesTheChoiceAndTheGatesMoveOn) {
    Loopback e;
    e.signIn(QStringLiteral("lana@example.com"));
    ASSERT_EQ(e.location().toStdString(), "/account-type");
    AccountTypeScreenState gate;
    gate.setContainer(e.container.get());
    runCommand(gate.choose("business"));
    drainEvents();
    EXPECT_EQ(gate.errorText(), "");
    EXPECT_EQ(e.user().accountType, AccountType::business);
    EXPECT_FALSE(e.user().needsAccountType);
    EXPECT_EQ(e.location().toStdString(), "/home");
}

TEST(AccountTypeEndToEnd, AnAskedAndOfferedAccountGetsTheTypeSheetThenTheOfferAtHome) {
    Loopback e;
    e.signIn(QStringLiteral("rebin@example.com"));
    ASSERT_EQ(e.location().toStdString(), "/home");
    // The home screen's item, in the screen's language.
    auto* item = new QQuickItem;
    // The parent owns the item, so it is deleted together with the screen. Both home states are
    // declared after e and are therefore destroyed before it, while the item they point to still
    // exists.
    item->setParent(e.screen.get());
    auto home = std::make_unique<HomeScreenState>();
    home->setContainer(e.container.get());
    home->setScreen(item);
    // Nothing has been answered yet, so reaching two sheets shows that the offer does not wait for
    // the type sheet to close.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.sheets.count() == 2; }, 5000));
    EXPECT_EQ(e.sheetFile(0), "AccountTypeSheet.qml");
    EXPECT_EQ(e.sheetFile(1), "ConfirmSheet.qml");  // opened last, so above
    EXPECT_EQ(e.sheets[1][2].toMap().value("confirmLabel").toString(), "Turn on");

    // The upper sheet is answered first. Accepting the offer turns shop mode on, and the facade
    // then marks the shop suggestion as dismissed.
    e.answer(1, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.user().shopMode; }, 5000));
    EXPECT_FALSE(e.user().offerShopMode);
    EXPECT_TRUE(e.container->read(shopSuggestionDismissedProvider));
    // An invalid QVariant stands for closing without a result. It must end in a dismissal sent to
    // the server, seen here as askAccountType turning false.
    e.answer(0, QVariant());  // closed without a choice
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.user().askAccountType; }, 5000));

    // A home screen made again asks nothing more in this run.
    auto again = std::make_unique<HomeScreenState>();
    // A new state over the same container and session. The count stays at the two sheets from
    // before, so making the screen does not by itself open a question.
    again->setContainer(e.container.get());
    again->setScreen(item);
    drainEvents();
    EXPECT_EQ(e.sheets.count(), 2);
}

TEST(AccountTypeEndToEnd, ARequestShowsThePendingRowsAndCancellingItReturnsToTheRequestRow) {
    Loopback e;
    e.signIn(QStringLiteral("shilan@example.com"));
    AccountTypeTilesModel rows;
    rows.setContainer(e.container.get());
    EXPECT_EQ(e.rowKeys(rows), (QStringList{"account-type-row", "account-type-request"}));

    // The task is kept because it pauses until the sheet is answered; awaiting it here would block
    // the test before it could play the sheet's part.
    auto request = requestAccountTypeChange(e.screen.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.sheets.count() == 1; }, 5000));
    ASSERT_EQ(e.sheetFile(0), "RequestChangeSheet.qml");
    RequestChangeSheetModel sheet;
    sheet.setContainer(e.container.get());
    // Takes the current type from the properties the flow passed to the sheet, so the test also
    // covers that hand-over.
    sheet.setCurrentType(e.sheets[0][2].toMap().value("currentType").toString());
    // The order follows the sheet: the model saves the request first, then the sheet closes with
    // true, and only then does the flow finish with its toast.
    runCommand(sheet.send(QStringLiteral("  I opened a shop  ")));
    e.answer(0, true);
    runTask(std::move(request));
    EXPECT_EQ(e.toasts.last()[0].toString(), "Request sent");
    EXPECT_EQ(e.rowKeys(rows), (QStringList{"account-type-row", "account-type-cancel"}));
    EXPECT_EQ(e.status(rows), "Change to Business — pending review");
    // The reason read back from the session has lost its two leading and two trailing blanks.
    EXPECT_EQ(e.user().accountTypeChange.pending->reason, QStringLiteral("I opened a shop"));

    auto cancel = cancelAccountTypeRequest(e.screen.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.sheets.count() == 2; }, 5000));
    // The request sheet keeps index 0 in the record, so the confirmation is number 1.
    e.answer(1, true);
    runTask(std::move(cancel));
    EXPECT_EQ(e.toasts.last()[0].toString(), "Request cancelled");
    EXPECT_EQ(e.rowKeys(rows), (QStringList{"account-type-row", "account-type-request"}));
    EXPECT_EQ(e.status(rows), "");
}

TEST(AccountTypeEndToEnd, ARefusedRequestShowsItsNoteAndDateWithoutARequestRow) {
    Loopback e;
    e.signIn(QStringLiteral("hawre@example.com"));
    AccountTypeTilesModel rows;
    rows.setContainer(e.container.get());
    EXPECT_EQ(e.rowKeys(rows), QStringList{"account-type-row"});
    // One line each for the refusal, the note and the date, separated by line breaks.
    const QStringList lines = e.status(rows).split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Your request to change to Business wasn't approved.");
    // Searched for rather than compared whole, since the note and the date are wrapped in
    // invisible direction characters.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("رخصة تجارية")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("2027-01-20")));
}

}  // namespace
