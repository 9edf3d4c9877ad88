// The view models of the gate, the choice sheet, the request sheet and the cancel flow over a scripted account
// service and a bare sheet host (its open and toast requests recorded).
#include "app/features/account_type/presentation/account_type_models.h"
#include "framework/ui/sheet_host.h"
#include "tests/app/features/account_type/account_type_fixture.h"
#include "tests/support/run_command.h"

#include <QSignalSpy>
#include <QTest>

using namespace account_type_test;
using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

namespace {

// The host is declared before the two spies because members are built in that order and the spies
// attach to it.
struct ModelsTest : SignedInFixture {
    fw::SheetHost host;
    QSignalSpy opened{&host, &fw::SheetHost::openRequested};
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};

    void SetUp() override {
        fw::setRootSheetHost(&host);
        start();
        User u = userOf(7);
        // The signed-in user still needs a type while the scripted answer does not, so this flag
        // tells whether the answer was adopted.
        u.needsAccountType = true;
        signIn(u);
        profile->answer = userOf(7);
    }
    // The root host is a global pointer to a member of this fixture; left set, it would dangle
    // once the test ends.
    void TearDown() override { fw::setRootSheetHost(nullptr); }
    // The result reads from the container, so keep it local to the test body, which ends before
    // the fixture drops the container.
    template <typename M>
    std::unique_ptr<M> model() {
        auto m = std::make_unique<M>();
        m->setContainer(c.get());
        return m;
    }
    // The text is the first argument of the toast signal; an empty string means that no toast was
    // shown.
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last()[0].toString(); }
};

TEST_F(ModelsTest, TheGateShowsARefusalFreesTheCardsAndANewChoiceClearsIt) {
    auto gate = model<AccountTypeScreenState>();
    profile->refusal = ApiException::networkError();
    // Holding the answer keeps the save in flight, which is the only moment when savingType and
    // busy can be observed.
    profile->held = true;
    // Not awaited, since the reply comes only after release further down; draining the events is
    // enough to reach the waiting point.
    gate->choose("business");
    drainEvents();
    EXPECT_EQ(gate->savingType(), "business");
    EXPECT_TRUE(gate->busy());
    gate->choose("personal");  // ignored while busy
    profile->release.complete(true);
    drainEvents();
    // The second choice was made while busy, so just the first may have reached the repository.
    EXPECT_EQ(profile->calls, QStringList{"choose business"});
    EXPECT_FALSE(gate->busy());
    EXPECT_EQ(gate->savingType(), "");
    EXPECT_EQ(gate->errorText(), "No internet connection. Check your connection and try again.");

    profile->refusal.reset();
    // The first completer is already complete, so a save waiting on it would pass straight through
    // and the cleared error could not be seen before the answer.
    profile->release = fw::Completer<bool>();
    gate->choose("personal");
    drainEvents();
    EXPECT_EQ(gate->errorText(), "");  // cleared as the new save starts
    profile->release.complete(true);
    drainEvents();
    EXPECT_FALSE(user()->needsAccountType);
}

// A refusal must leave the sheet usable: no chosen signal, no saving mark, one toast. The second
// choice on the same model then succeeds and reports the saved type.
TEST_F(ModelsTest, TheSheetToastsARefusalAndStaysThenClosesWithTheSavedType) {
    auto sheet = model<AccountTypeSheetModel>();
    QSignalSpy chosen(sheet.get(), &AccountTypeSheetModel::chosen);
    profile->refusal = ApiException(500, QStringLiteral("SERVER_ERROR"), QStringLiteral("Something broke."));
    runCommand(sheet->choose("business"));
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(sheet->savingType(), "");  // both cards active again
    EXPECT_EQ(toasts.count(), 1);

    profile->refusal.reset();
    runCommand(sheet->choose("personal"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), "personal");
}

// The target is derived from the current type: "personal" asks for business and "business" for
// personal. Blanks at both ends go, a reason made only of blanks is sent as none, and 600 letters
// are cut to 500.
TEST_F(ModelsTest, TheRequestSendsTheOtherTypeWithTheReasonTrimmedAndCut) {
    struct Case {
        const char* name;
        const char* current;
        QString reason;
        QString sent;
    };
    const QString longReason = QString(600, u'a');
    const std::vector<Case> cases = {
        {"trimmed", "personal", "  I opened a shop \n", "request business I opened a shop"},
        {"blank left out", "business", "   ", "request personal -"},
        {"cut at 500", "personal", longReason, "request business " + QString(500, u'a')},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // One profile serves all cases, so the log is emptied to compare a single call.
        profile->calls.clear();
        auto sheet = model<RequestChangeSheetModel>();
        QSignalSpy sent(sheet.get(), &RequestChangeSheetModel::sent);
        sheet->setCurrentType(k.current);
        runCommand(sheet->send(k.reason));
        EXPECT_EQ(profile->calls, QStringList{k.sent});
        EXPECT_EQ(sent.count(), 1);
        // Success leaves the model busy, unlike a refusal, which frees it; a second send is
        // thereby kept out while the sheet goes away.
        EXPECT_TRUE(sheet->busy());  // until the sheet closes
    }
}

TEST_F(ModelsTest, ARefusedRequestToastsAndFreesTheSheet) {
    auto sheet = model<RequestChangeSheetModel>();
    QSignalSpy sent(sheet.get(), &RequestChangeSheetModel::sent);
    // No current type has been set on this model, and it proposes Business.
    EXPECT_EQ(sheet->title(), "Ask to change to \"Business\"?");
    profile->refusal =
        ApiException(422, QStringLiteral("VALIDATION_ERROR"), QStringLiteral("A change can't be requested now."));
    runCommand(sheet->send("shop"));
    EXPECT_EQ(sent.count(), 0);
    EXPECT_FALSE(sheet->busy());
    // The toast shows the message that came with the refusal.
    EXPECT_EQ(lastToast(), "A change can't be requested now.");
}

TEST_F(ModelsTest, CancellingWithoutAnOpenRequestToastsAndReadsTheUserAgain) {
    User fresh = userOf(7);
    fresh.name = QStringLiteral("Read again");
    // This is the user the session gets when it reads the account again. Its name differs from the
    // signed-in one, so the last check can tell that a new read took place.
    parts.auth->me_ = fresh;
    profile->refusal = ApiException(404, QStringLiteral("ACCOUNT_TYPE_REQUEST_NOT_FOUND"),
                                    QStringLiteral("There is no pending request."));
    L10nViewModel screen;
    screen.setContainer(c.get());
    // Pauses at the confirmation sheet; the task is finished further down, after the sheet has
    // been answered.
    auto flow = cancelAccountTypeRequest(&screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1; }, 5000));
    EXPECT_EQ(opened[0][2].toMap().value("title").toString(), "Cancel the request?");
    EXPECT_FALSE(opened[0][2].toMap().value("destructive").toBool());
    host.finish(opened[0][0].toInt(), true);
    runTask(std::move(flow));
    EXPECT_EQ(profile->calls, QStringList{"cancel"});
    EXPECT_EQ(lastToast(), "There is no pending request.");
    // Polled, so the test does not rely on the new read being finished when the flow returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return user()->name == QLatin1String("Read again"); }, 5000));
}

}  // namespace
