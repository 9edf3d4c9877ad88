// The debt page's view models over scripted repositories: page states over loaded, at hand, "NOT_FOUND" and
// other failures; the celebration; copying; the reminder; the presenter by kind; answering a new debt; the
// debt-link screen's resolving.
#include "app/core/debts/application/celebrations.h"
#include "app/core/debts/qml/debt_feedback.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"
#include "tests/app/features/debt_detail/detail_fixture.h"
#include "tests/support/run_command.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace debt_detail_test;
using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;
using State = DebtDetailScreenModel::PageState;
using Kind = fw::SheetHost::ToastKind;

namespace {

// The static keeps the looked-up catalogue alive for the whole run, so the reference returned here
// stays valid from one test to the next and the lookup happens once.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// Sets just the two answering flags and leaves the rest at their defaults, which is why a page
// over such a debt counts exactly two bar buttons.
DebtPermissions answerable() {
    DebtPermissions p;
    p.canAccept = true;
    p.canReject = true;
    return p;
}

// A debt still waiting for an answer, with 5000 cents as principal and both answering permissions.
// Tests pass the type where one-time and open accounts take different paths.
Debt pendingDebt(const QString& id, DebtType type = DebtType::oneTime) {
    Debt d = demoDebt(id, 3, DebtStatus::pending);
    d.type = type;
    d.principal = Money(5000, Currency::usd);
    d.permissions = answerable();
    return d;
}

struct DetailModel : DetailFixture {
    // The copy at hand goes in before the id, so once the page knows which debt it shows there is
    // already something to draw. The caller owns the model, and dropping the pointer is how a test
    // leaves the page.
    std::unique_ptr<DebtDetailScreenModel> open(const QString& id, std::optional<Debt> atHand = std::nullopt) {
        auto m = model<DebtDetailScreenModel>();
        m->setDebtAtHand(atHand);
        m->setDebtId(id);
        return m;
    }
};

}  // namespace

// The list's copy and the server's copy differ in two ways, title and permissions, so the checks
// can tell which of them the page is showing at each moment.
TEST_F(DetailModel, ACopyAtHandShowsAtOnceAndEnablesNothingUntilTheServersCopyArrives) {
    Debt server = pendingDebt("d1");
    repo->debtsById["d1"] = server;
    // While this gate is open the repository's read stays unanswered, which holds the page in its
    // in-between state until complete() is called.
    repo->gate = fw::Completer<bool>();
    Debt listed = server;
    // A copy without permissions is the point of the test: the page may show the debt but has
    // nothing to base a button on.
    listed.permissions.reset();
    listed.title = "From the list";
    auto m = open("d1", listed);
    EXPECT_EQ(m->pageState(), State::Full);
    EXPECT_EQ(m->title(), "From the list");
    EXPECT_FALSE(m->showActionBar());
    // Missing permissions must not be taken for a read-only debt either, so neither the bar nor
    // the banner shows.
    EXPECT_FALSE(m->showReadOnly());
    EXPECT_EQ(m->actionBar()->count(), 0);
    repo->gate->complete(true);
    drainEvents();
    EXPECT_EQ(m->title(), server.title);
    EXPECT_TRUE(m->showActionBar());
    EXPECT_EQ(m->actionBar()->count(), 2);
}

// Walks one page through loading, loaded, a failed refresh, a "NOT_FOUND" refresh and a good one.
// The same model is used throughout, because what a failure shows depends on what the page held
// before it.
TEST_F(DetailModel, NotFoundWinsOverAShownDebtAndALaterSuccessBringsThePageBack) {
    repo->debtsById["d1"] = demoDebt("d1", 1, DebtStatus::active);
    repo->gate = fw::Completer<bool>();
    auto m = open("d1");
    // No copy was handed over, so until the gate completes there is nothing to show but the
    // skeleton.
    EXPECT_EQ(m->pageState(), State::Skeleton);
    repo->gate->complete(true);
    repo->gate.reset();
    drainEvents();
    ASSERT_EQ(m->pageState(), State::Full);

    // Another failure with the debt shown changes nothing.
    repo->failure = ApiException::networkError();
    // Invalidating makes the provider ask the repository again, and this time the scripted failure
    // answers. A network error says nothing about the debt itself, so the copy already shown
    // stays.
    c->invalidate(debtDetailProvider("d1"));
    drainEvents();
    EXPECT_EQ(m->pageState(), State::Full);

    // This code does say something about the debt: it is gone for this user. It therefore replaces
    // the shown copy, and the title empties with it.
    repo->failure = ApiException(404, "NOT_FOUND");
    c->invalidate(debtDetailProvider("d1"));
    drainEvents();
    EXPECT_EQ(m->pageState(), State::NotFound);
    EXPECT_EQ(m->title(), "");

    // The not-found state is no dead end. With the failure removed, the next read brings the full
    // page back in the same model.
    repo->failure.reset();
    c->invalidate(debtDetailProvider("d1"));
    drainEvents();
    EXPECT_EQ(m->pageState(), State::Full);
}

// With neither a copy at hand nor an earlier load, a failure has nothing to fall back on, so the
// page turns to its error view instead of staying full.
TEST_F(DetailModel, AFirstLoadThatFailsShowsTheErrorAndRetryAsksAgain) {
    repo->failure = ApiException(500, "SERVER_ERROR");
    auto m = open("d9");
    drainEvents();
    EXPECT_EQ(m->pageState(), State::Error);
    EXPECT_FALSE(m->errorTitle().isEmpty());
    repo->failure.reset();
    repo->debtsById["d9"] = demoDebt("d9");
    // Counted after the failed first load, so the expected difference of one is the read that
    // retry() causes and nothing earlier.
    const int before = repo->count("debt");
    m->retry();
    drainEvents();
    EXPECT_EQ(repo->count("debt"), before + 1);
    EXPECT_EQ(m->pageState(), State::Full);
}

// A one-time debt offers three tabs and no schedule. Choosing the schedule anyway must resolve to
// the entries tab, with the list handed out matching the tab that is really in effect.
TEST_F(DetailModel, TheEffectiveTabKeepsTheChoiceAndEachPagedTabHandsItsList) {
    Debt d = demoDebt("d1", 1, DebtStatus::active);
    d.type = DebtType::oneTime;
    repo->debtsById["d1"] = d;
    auto m = open("d1");
    drainEvents();
    EXPECT_EQ(m->tabCount(), 3);
    m->chooseTab("schedule");
    EXPECT_EQ(m->effectiveTabName(), "entries");
    EXPECT_EQ(m->list(), m->entries()->list());
    EXPECT_NE(m->list(), nullptr);
    m->chooseTab("photos");
    EXPECT_EQ(m->effectiveTabName(), "photos");
    EXPECT_NE(m->list(), nullptr);
    EXPECT_NE(m->list(), m->entries()->list());
    // Index 1 is the photos tab, as the offered order here is entries, photos, history.
    EXPECT_TRUE(m->tab(1).selected);
}

// The expected reference comes from the fixture's demo debt. Both effects are checked, the
// clipboard text and the toast that tells the user about it.
TEST_F(DetailModel, CopyPutsTheReferenceOnTheClipboardAndToasts) {
    repo->debtsById["d1"] = demoDebt("d1", 1, DebtStatus::active);
    auto m = open("d1");
    drainEvents();
    m->copyReference();
    EXPECT_EQ(clipboard->texts, QStringList{"KV-11AB"});
    EXPECT_EQ(sheets->lastToast(), en().detailTexts().copied());
}

// The clock is pinned to 10 April 2026 and the debt was settled on the 8th, two days earlier, so
// the outcome does not depend on the day the test runs.
TEST_F(DetailModel, APaidOffDebtIsCelebratedOnceMarkedBeforeTheDialog) {
    const fw::Instant now = *fw::Instant::parseIso("2026-04-10T12:00:00Z");
    AppClock::set([now] { return now; });
    Debt d = demoDebt("d1", 1, DebtStatus::settled);
    d.settledAt = *fw::Instant::parseIso("2026-04-08T12:00:00Z");
    repo->debtsById["d1"] = d;
    {
        auto m = open("d1");
        drainEvents();
        ASSERT_EQ(sheets->opened.size(), 1);
        EXPECT_EQ(sheets->lastSheet(), "CelebrationDialog.qml");
        // The dialog is still unanswered here and the mark is already stored. Were it written only
        // after the answer, a page closed with the dialog open would celebrate the same debt
        // again.
        EXPECT_EQ(c->read(celebratedDebtsProvider), QStringList{"d1"});
        sheets->answerOldest(true);
        drainEvents();
    }
    // A second page over the same debt finds the mark, and the count of opened sheets stays at
    // one.
    auto again = open("d1");
    drainEvents();
    EXPECT_EQ(sheets->opened.size(), 1);

    // Gone before the frame: nothing opens.
    Debt other = d;
    // A new id is needed, since the mark for "d1" would by itself keep the dialog away and the
    // check would prove nothing.
    other.id = "d2";
    repo->debtsById["d2"] = other;
    // Putting the debt in the store lets the new page find a settled debt at once, so a
    // celebration could be due before the page is destroyed on the next line.
    c->read(entityStoreProvider)->debts.put(std::make_shared<const Debt>(other));
    open("d2").reset();
    drainEvents();
    EXPECT_EQ(sheets->opened.size(), 1);
    // The clock is shared by the whole process, so it has to be put back or later tests would run
    // on the pinned date.
    AppClock::reset();
}

// The two permissions give two quick actions, the QR one at index 0 and the reminder at index 1.
// The gate stops the reminder halfway, so the state during the command can be looked at.
TEST_F(DetailModel, TheReminderDisablesEverythingWhileItRunsThenToasts) {
    Debt d = demoDebt("d1", 1, DebtStatus::active);
    DebtPermissions p;
    p.canRemind = true;
    p.canReceiveByQr = true;
    d.permissions = p;
    repo->debtsById["d1"] = d;
    auto m = open("d1");
    drainEvents();
    ASSERT_TRUE(m->showQuickActions());
    DebtQuickActionsModel* quick = m->quickActions();
    ASSERT_EQ(quick->count(), 2);
    repo->commandGate = fw::Completer<bool>();
    // The task is kept and not run to its end, because the repository will not answer before the
    // gate completes further down.
    auto task = quick->trigger(1);
    drainEvents();
    EXPECT_TRUE(quick->running());
    // The QR action is unrelated to the reminder but is switched off as well; only the reminder
    // itself is marked busy.
    EXPECT_FALSE(quick->action(0).enabled);
    EXPECT_TRUE(quick->action(1).busy);
    repo->commandGate->complete(true);
    drainEvents();
    EXPECT_FALSE(quick->running());
    EXPECT_EQ(sheets->toasts.last().kind, Kind::Success);
    EXPECT_EQ(repo->sent, QStringList{"remind"});

    // The same command again, now ungated and refused. It must end with an error toast and with
    // running back to false, or the quick actions would stay disabled after one failure.
    repo->commandGate.reset();
    repo->refusal = ApiException::networkError();
    runCommand(quick->trigger(1));
    EXPECT_EQ(sheets->toasts.last().kind, Kind::Error);
    EXPECT_FALSE(quick->running());
}

namespace {

// An English context: a page's view model.
struct Presenter : DetailFixture {
    // Serves purely as the context that presentDebtError shows its toasts and sheets through; no
    // debt is ever set on it.
    std::unique_ptr<DebtDetailScreenModel> page;
    void SetUp() override {
        DetailFixture::SetUp();
        page = model<DebtDetailScreenModel>();
    }
    void TearDown() override {
        // The page goes before the fixture it was made from, the reverse of SetUp.
        page.reset();
        DetailFixture::TearDown();
    }
};

}  // namespace

// The code decides whose words are used. "STALE_VERSION" drops the server's "Stale" for the app's
// own text, while "DEBT_READ_ONLY" shows the server's "Read only" as it came. A rate limit names
// its wait: 12 seconds when the error carries 12, and 60 when it carries none.
TEST_F(Presenter, EachKindShowsItsToast) {
    using json = nlohmann::ordered_json;
    struct Case {
        ApiException error;
        QString text;
        Kind kind;
    } cases[] = {
        {ApiException(409, "STALE_VERSION", QString("Stale")), en().entriesTexts().debtChangedCheckAgain(), Kind::Info},
        {ApiException(409, "DEBT_NOT_ACTIVE", QString("Not active")), en().entriesTexts().debtChangedCheckAgain(),
         Kind::Info},
        {ApiException(409, "DEBT_READ_ONLY", QString("Read only")), "Read only", Kind::Error},
        {ApiException(404, "NOT_FOUND", QString("Gone")), en().entriesTexts().debtNotFound(), Kind::Error},
        {ApiException(422, "CHANGE_REQUEST_FAILED", QString("Failed"), {}, json{{"failure_code", "DUE_DATE_IN_PAST"}}),
         en().entriesTexts().failDueInPast(), Kind::Error},
        {ApiException(429, "TOO_MANY_REQUESTS", std::nullopt, {}, json::object(), std::chrono::seconds(12)),
         en().reportsTexts().pdfWait(12), Kind::Info},
        {ApiException(429, "TOO_MANY_REQUESTS"), en().reportsTexts().pdfWait(60), Kind::Info},
        {ApiException::networkError(), ApiException::networkError().displayMessage(en()), Kind::Error},
    };
    for (const Case& c : cases) {
        // Run to the end for each row. The toasts pile up across rows, so the checks look at the
        // last one and print the code to name the row that failed.
        runTask(presentDebtError(page.get(), c.error));
        ASSERT_FALSE(sheets->toasts.isEmpty());
        EXPECT_EQ(sheets->toasts.last().text, c.text) << c.error.code().toStdString();
        EXPECT_EQ(sheets->toasts.last().kind, c.kind) << c.error.code().toStdString();
    }
    EXPECT_TRUE(sheets->opened.isEmpty());
}

TEST_F(Presenter, TheLimitSheetsAreAwaitedAndAMistypedMetaReadsAsUnknown) {
    using json = nlohmann::ordered_json;
    QObject* context = page.get();
    bool done = false;
    // The captures live in the lambda object, not in the coroutine's frame, so the lambda needs a
    // name that outlives the suspended call. The error is taken by value and is kept in the frame.
    auto run = [&](ApiException e) -> QCoro::Task<void> {
        co_await presentDebtError(context, e);
        done = true;
    };
    // Detached, because no answer is queued yet: waiting for the task here would block on a sheet
    // that gets its answer a few lines later.
    fw::detach(run(ApiException(403, "LENDING_LIMIT_REACHED", std::nullopt, {},
                                json{{"used", 3}, {"limit", 3}, {"plan", "free"}})),
               "test");
    drainEvents();
    ASSERT_EQ(sheets->lastSheet(), "LendingLimitSheet.qml");
    EXPECT_EQ(sheets->opened.last().properties["message"].toString(),
              en().entriesTexts().lendingLimitBody(3, 3, en().receiptsTexts().planNameFree()));
    // The presenter is still waiting on the open sheet, so a caller that awaits it does not go on
    // before the user has closed the sheet.
    EXPECT_FALSE(done);
    sheets->answerOldest(true);
    drainEvents();
    EXPECT_TRUE(done);

    // Answers queued beforehand are handed to the next sheet, which lets runTask finish by itself.
    // An empty QVariant stands for a dismissed sheet.
    sheets->answers.push_back(QVariant());
    // "used" arrives as the text "three" and not as a number, so the message falls back to the
    // wording without counts even though "limit" is readable.
    runTask(presentDebtError(
        context, ApiException(403, "LENDING_LIMIT_REACHED", std::nullopt, {}, json{{"used", "three"}, {"limit", 3}})));
    EXPECT_EQ(sheets->opened.last().properties["message"].toString(), en().entriesTexts().lendingLimitBodyUnknown());

    sheets->answers.push_back(true);
    runTask(presentDebtError(context, ApiException(403, "LENDING_LIMIT_REACHED_OTHER")));
    EXPECT_EQ(sheets->lastSheet(), "OtherLendingLimitSheet.qml");
    EXPECT_TRUE(sheets->toasts.isEmpty());
}

// A QPointer turns null when its object is destroyed. One error that would toast and one that
// would open a sheet are both tried, since they take different ways out of the presenter.
TEST_F(Presenter, AGoneContextShowsNothing) {
    auto context = std::make_unique<QObject>();
    QPointer<QObject> gone = context.get();
    context.reset();
    runTask(presentDebtError(gone, ApiException(404, "NOT_FOUND")));
    runTask(presentDebtError(gone, ApiException(403, "LENDING_LIMIT_REACHED_OTHER")));
    EXPECT_TRUE(sheets->toasts.isEmpty());
    EXPECT_TRUE(sheets->opened.isEmpty());
}

namespace {

// The debts are passed straight to the answering functions, so the page is again just the context,
// and destroying it plays the user leaving.
struct Answering : DetailFixture {
    std::unique_ptr<DebtDetailScreenModel> page;
    void SetUp() override {
        DetailFixture::SetUp();
        page = model<DebtDetailScreenModel>();
    }
    void TearDown() override {
        page.reset();
        DetailFixture::TearDown();
    }
};

}  // namespace

// The meaning of the sheet's answer depends on the type. For a one-time debt true means accept,
// and no switch value is sent. For an open account the answer is the switch itself, so false still
// accepts and sends false.
TEST_F(Answering, AcceptSendsAutoAcceptOnlyForAnOpenAccountAndToasts) {
    sheets->answers.push_back(true);
    runTask(answerDebt(page.get(), true, pendingDebt("d1")));
    sheets->answers.push_back(false);
    runTask(answerDebt(page.get(), true, pendingDebt("d2", DebtType::open)));
    EXPECT_EQ(repo->sent, (QStringList{"accept", "accept"}));
    EXPECT_EQ(repo->autoAccepts, (QList<std::optional<bool>>{std::nullopt, false}));
    EXPECT_EQ(sheets->toasts.last().text, en().entriesTexts().debtAcceptedToast());
    EXPECT_EQ(sheets->toasts.last().kind, Kind::Success);
    // The open account's sheet offers the switch from the debt's own starting value.
    EXPECT_TRUE(sheets->opened.last().properties["openAccount"].toBool());
    EXPECT_FALSE(sheets->opened.first().properties["openAccount"].toBool());
    // The accepted debt is in the entity store as active, though the test never asked for it to be
    // read again.
    EXPECT_EQ(c->read(entityStoreProvider)->debts["d1"]->status, DebtStatus::active);
}

// An empty answer dismisses the accept sheet, and false is Cancel on the reject and cancel
// questions. The second half covers leaving the page while the sheet is still open.
TEST_F(Answering, NothingIsSentAfterADismissalOrOnceTheContextIsGone) {
    sheets->answers.push_back(QVariant());
    runTask(answerDebt(page.get(), true, pendingDebt("d1")));
    sheets->answers.push_back(false);  // the question's Cancel
    runTask(answerDebt(page.get(), false, pendingDebt("d1")));
    sheets->answers.push_back(false);
    runTask(cancelDebt(page.get(), pendingDebt("d1")));
    EXPECT_TRUE(repo->sent.isEmpty());

    bool ended = false;
    auto run = [&]() -> QCoro::Task<void> {
        co_await answerDebt(page.get(), true, pendingDebt("d1"));
        ended = true;
    };
    fw::detach(run(), "test");
    drainEvents();
    // Destroyed between the question and its answer. The true that follows must not send anything,
    // as the context has to be checked again after the wait, yet the coroutine still has to
    // finish.
    page.reset();
    sheets->answerOldest(true);
    drainEvents();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(repo->sent.isEmpty());
    EXPECT_TRUE(sheets->toasts.isEmpty());
}

// Rejecting toasts as Info, where accepting toasts as Success.
TEST_F(Answering, RejectAndCancelAskThenSendAndARefusalIsPresented) {
    sheets->answers.push_back(true);
    runTask(answerDebt(page.get(), false, pendingDebt("d1")));
    EXPECT_EQ(sheets->toasts.last().text, en().entriesTexts().debtRejectedToast());
    EXPECT_EQ(sheets->toasts.last().kind, Kind::Info);
    EXPECT_EQ(sheets->opened.last().properties["title"].toString(), en().entriesTexts().rejectDebtTitle());

    repo->refusal = ApiException(409, "STALE_VERSION");
    sheets->answers.push_back(true);
    runTask(cancelDebt(page.get(), pendingDebt("d1")));
    // The refused cancel is listed as well: the request did go out, and the toast that follows
    // comes from its refusal.
    EXPECT_EQ(repo->sent, (QStringList{"reject", "cancel"}));
    EXPECT_EQ(sheets->toasts.last().text, en().entriesTexts().debtChangedCheckAgain());
}

// Turning the switch on opens one sheet. Once the debt carries the user's own setting, the same
// call turns it off with no question, so the count of opened sheets stays at one.
TEST_F(Answering, AutoAcceptAsksOnlyToTurnOnAndTheReasonIsTrimmed) {
    Debt d = pendingDebt("d1", DebtType::open);
    sheets->answers.push_back(true);
    runTask(toggleAutoAccept(page.get(), d));
    EXPECT_EQ(sheets->opened.size(), 1);
    AutoAccept mine;
    mine.mine = true;
    d.autoAccept = mine;
    runTask(toggleAutoAccept(page.get(), d));
    EXPECT_EQ(sheets->opened.size(), 1);
    EXPECT_EQ(repo->sent, (QStringList{"autoAccept on", "autoAccept off"}));
    EXPECT_EQ(sheets->toasts.last().text, en().entriesTexts().autoAcceptOffToast());

    sheets->answers.push_back(QStringLiteral("  too much \n"));
    EXPECT_EQ(runTask(askRejectReason(page.get())), std::optional<QString>("too much"));
    EXPECT_EQ(sheets->opened.last().properties["title"].toString(), en().entriesTexts().rejectEntryTitle());
    // Blank input gives an empty reason, which still means go on, while a dismissal gives no value
    // at all. Callers must keep the two apart.
    sheets->answers.push_back(QStringLiteral("   "));
    EXPECT_EQ(runTask(askRejectReason(page.get(), QString("T"))), std::optional<QString>(""));
    sheets->answers.push_back(QVariant());
    EXPECT_EQ(runTask(askRejectReason(page.get())), std::nullopt);
}

// A transfer record alone is not enough for the card: accepted and cancelled ones hide it just as
// a debt without a transfer does.
TEST_F(DetailModel, TheTransferCardShowsOnlyWhileTheDebtsMoveWaits) {
    const struct {
        const char* id;
        std::optional<DebtTransferStatus> status;
        bool shown;
    } cases[] = {{"t1", DebtTransferStatus::pending, true},
                 {"t2", DebtTransferStatus::accepted, false},
                 {"t3", DebtTransferStatus::cancelled, false},
                 {"t4", std::nullopt, false}};
    for (const auto& k : cases) {
        Debt d = demoDebt(k.id, 1, DebtStatus::active);
        if (k.status) {
            DebtTransfer t;
            t.status = *k.status;
            d.transfer = t;
        }
        repo->debtsById[k.id] = d;
        // A new page per id, so nothing shown for one case can carry over into the next.
        auto m = open(k.id);
        drainEvents();
        EXPECT_EQ(m->transferDebt().isValid(), k.shown) << k.id;
    }
}
