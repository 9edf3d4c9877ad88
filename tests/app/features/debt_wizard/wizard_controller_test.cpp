// The wizard controller over scripted repositories in a real container with a real session: each mode's initial
// state, the setters' stale and touched rules, the currency switch, the server's schedule (and an answer for
// older inputs), the steps, the edit's installments, sending an edit and a reschedule request.
#include "app/features/debt_wizard/application/wizard_controller.h"
#include "app/core/debts/application/photo_queue.h"
#include "app/core/debts/domain/change_logic.h"
#include "app/core/registry/app_registry.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/debts/application/debts_registration.h"
#include "framework/platform/app_timer.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/app/features/debts/fake_debt_repositories.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace debts_test;
using testing_support::drainEvents;
using testing_support::runTask;

namespace {

PublicUser person(qint64 id, const QString& name) {
    PublicUser p;
    p.id = id;
    p.name = name;
    return p;
}

// The remaining balance (80050 cents, 800.50) differs from the principal (120000 cents, 1,200.00)
// on purpose: an edit must start from the principal and a reschedule from what is left, and equal
// numbers would hide a mix-up. The summary is optional because a debt without one is a case of its
// own.
Debt installmentDebt(std::optional<InstallmentsSummary> summary) {
    Debt d = demoDebt("d9");
    d.type = DebtType::installment;
    d.currency = Currency::usd;
    d.title = "Phone";
    d.otherParty = person(31, "Karwan");
    d.principal = Money(120000, Currency::usd);
    d.downPayment = Money(0, Currency::usd);
    d.balance.remaining = Money(80050, Currency::usd);
    d.installmentsSummary = summary;
    return d;
}

InstallmentsSummary summary(qint64 total, qint64 paid) {
    InstallmentsSummary s;
    s.totalCount = total;
    s.paidCount = paid;
    return s;
}

// Each test gets a fresh container with the fakes put in place of the repositories, preferences
// and registry. The tests keep their own shared pointers to the fakes, so they can script an
// answer before a call and read the recorded requests after it.
struct Wizard : ::testing::Test {
    fw::ManualClock clock;  // 2026-01-01, 03:00 in Baghdad
    std::shared_ptr<FakeDebtsRepository> repo = std::make_shared<FakeDebtsRepository>();
    std::shared_ptr<FakeChangeRequestsRepository> changes = std::make_shared<FakeChangeRequestsRepository>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    testing_support::TestSession session;
    std::unique_ptr<fw::ProviderContainer> c;
    // Holds the listeners that open() and the tests add, so the providers stay in use for as long
    // as a test needs them.
    std::vector<fw::Subscription> watching;

    void SetUp() override {
        // Filled before the container is built, since the container receives the registry as
        // const.
        registerDebtFeatures(*registry);
        c = std::make_unique<fw::ProviderContainer>(session.with({
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(repo)),
            changeRequestsRepositoryProvider.overrideWithValue(std::shared_ptr<ChangeRequestsRepository>(changes)),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        }));
        testing_support::TestSession::settled(*c);
    }
    void TearDown() override {
        // The subscriptions go first, while the container they came from still exists; the events
        // left over by both run last.
        watching.clear();
        c.reset();
        drainEvents();
    }
    void signIn(Currency currency, qint64 salaryDay = 25) {
        User u = testing_support::testUser(7);
        u.displayCurrency = currency;
        u.salaryDay = salaryDay;
        testing_support::TestSession::signIn(*c, u);
    }
    // Listens before it reads the notifier and keeps the subscription, so the controller is not
    // left without a listener between two calls of a test.
    std::shared_ptr<WizardController> open(const WizardArgs& args) {
        watching.push_back(c->listen(wizardProvider(args), [](const auto&, const auto&) {}));
        return c->read(wizardProvider(args).notifier());
    }
    std::shared_ptr<WizardController> create() {
        return open(WizardArgs{WizardMode::create, std::nullopt, std::nullopt});
    }
    // A create wizard of an installment debt with an amount and a first due date.
    std::shared_ptr<WizardController> installmentForm() {
        auto w = create();
        w->setType(DebtType::installment);
        w->setAmountText("600,000");
        w->setFirstDueDate(QDate(2026, 2, 1));
        return w;
    }
};

}  // namespace

// Nobody is signed in for the first wizard, so it falls back to dinars and salary day 1. The
// second one takes both from the signed-in user, and a person given in the arguments counts as
// preset without marking the form touched.
TEST_F(Wizard, ACreateWizardStartsInTheUsersDisplayCurrencyAndInDinarsWhenSignedOut) {
    auto signedOut = create();
    EXPECT_EQ(signedOut->state().currency, Currency::iqd);
    EXPECT_EQ(signedOut->userSalaryDay(), 1);
    // Ends the listening to the signed-out wizard before the user changes.
    watching.clear();

    signIn(Currency::usd, 25);
    const PublicUser friend_ = person(5, "Dilan");
    auto w = open(WizardArgs{WizardMode::create, friend_, std::nullopt});
    const WizardState& s = w->state();
    EXPECT_EQ(s.currency, Currency::usd);
    EXPECT_EQ(s.step, WizardStep::type);
    EXPECT_EQ(s.friend_, friend_);
    EXPECT_TRUE(s.friendPreset);
    EXPECT_FALSE(s.touched);
    EXPECT_EQ(s.count, 6);
    EXPECT_EQ(s.frequency, Frequency::monthly);
    EXPECT_EQ(w->userSalaryDay(), 25);
}

// Calls the static initialState directly, so each case needs just a debt and its summary, with no
// repository answer.
TEST_F(Wizard, ARescheduleStartsWithTheInstallmentsLeftWithinOneTo120) {
    struct Case {
        std::optional<InstallmentsSummary> summary;
        qint64 count;
    };
    // The count is total minus paid: 10 - 4 = 6 and 10 - 7 = 3. 134 - 4 = 130 is cut to 120, while
    // 5 - 5 = 0 and a missing summary both fall back to the default of 6.
    for (const Case& t : {Case{summary(10, 4), 6}, Case{summary(10, 7), 3}, Case{summary(134, 4), 120},
                          Case{summary(5, 5), 6}, Case{std::nullopt, 6}}) {
        const WizardState s = WizardController::initialState(
            WizardArgs{WizardMode::reschedule, std::nullopt, installmentDebt(t.summary)}, std::nullopt);
        // The -1 in the message marks the case without a summary.
        EXPECT_EQ(s.count, t.count) << (t.summary ? t.summary->totalCount : -1);
        EXPECT_EQ(s.step, WizardStep::dates);
        EXPECT_EQ(s.type, DebtType::installment);
        EXPECT_EQ(s.amountText, "800.50") << "the remaining balance";
        EXPECT_TRUE(s.note.isEmpty());
        EXPECT_TRUE(s.downText.isEmpty());
    }
}

// The state is filled in two stages: the debt's own fields are there as soon as the wizard opens,
// and the installments follow once events run.
TEST_F(Wizard, AnEditStartsFromTheDebtAndTakesItsInstallmentsAsRows) {
    Installment first, second;
    first.dueDate = QDate(2026, 3, 1);
    first.amount = Money(60000, Currency::usd);
    second.dueDate = QDate(2026, 4, 1);
    second.amount = Money(60000, Currency::usd);
    // Scripted before open(), because the edit wizard asks for the installments by itself.
    repo->installmentList = {first, second};
    Debt debt = installmentDebt(summary(2, 0));
    debt.note = std::nullopt;
    // One cent, the smallest amount, shows that the text keeps both decimals: "0.01".
    debt.downPayment = Money(1, Currency::usd);
    auto w = open(WizardArgs{WizardMode::edit, std::nullopt, debt});
    EXPECT_EQ(w->state().step, WizardStep::amount);
    EXPECT_EQ(w->state().amountText.toStdString(), "1,200.00");
    EXPECT_EQ(w->state().downText, "0.01");
    EXPECT_EQ(w->state().friend_->name, "Karwan");
    EXPECT_TRUE(w->state().note.isEmpty());

    // The arriving rows must be merged into the state as it is then. Writing back a state captured
    // at opening would lose this title.
    w->setTitle("Phone and case");  // the user types before the installments arrive
    drainEvents();
    const WizardState& s = w->state();
    EXPECT_EQ(s.title, "Phone and case");
    ASSERT_TRUE(s.schedule);
    // A ScheduleItem holds a plain number of minor units, so 60000 here is 600.00 dollars. The
    // count and the first due date are derived from these same rows.
    EXPECT_EQ(*s.schedule, (QList<ScheduleItem>{{QDate(2026, 3, 1), 60000}, {QDate(2026, 4, 1), 60000}}));
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.firstDueDate, QDate(2026, 3, 1));
    EXPECT_FALSE(s.scheduleStale);
}

// The setters return the new state, which lets a call and its check share one expression. The
// steps build on each other, so their order matters.
TEST_F(Wizard, SettersClampTheCountClearTheSalaryDayAndMarkTheFormTouched) {
    auto w = create();
    w->goTo(WizardStep::amount);
    EXPECT_FALSE(w->state().touched) << "moving between steps is not an input";
    EXPECT_EQ(w->setCount(0).count, 1);
    EXPECT_TRUE(w->state().touched);
    EXPECT_EQ(w->setCount(500).count, 120);

    // February 2026 has 28 days, so day 31 falls on the 28th, while the state still remembers 31
    // for the later months.
    w->setEverySalaryDay(31, QDate(2026, 2, 10));
    EXPECT_EQ(w->state().salaryDay, 31);
    EXPECT_EQ(w->state().firstDueDate, QDate(2026, 2, 28)) << "the month's last day when it is shorter";
    EXPECT_EQ(w->setFrequency(Frequency::monthly).salaryDay, 31);
    // A salary day has a meaning just for monthly payments, so choosing weekly drops it.
    EXPECT_EQ(w->setFrequency(Frequency::weekly).salaryDay, std::nullopt);

    // Called while the frequency is weekly: choosing a salary day brings monthly back by itself.
    // Counting from 10 February with day 10 skips that same day and gives 10 March.
    w->setEverySalaryDay(10, QDate(2026, 2, 10));
    EXPECT_EQ(w->state().frequency, Frequency::monthly);
    EXPECT_EQ(w->state().firstDueDate, QDate(2026, 3, 10)) << "strictly after the date counted from";
    // A date picked by hand, here the 12th, no longer follows the salary day, so the salary day is
    // cleared.
    EXPECT_EQ(w->setFirstDueDate(QDate(2026, 3, 12)).salaryDay, std::nullopt);
    w->setEverySalaryDay(10, QDate(2026, 2, 10));
    const WizardState off = w->setEverySalaryDay(std::nullopt, QDate(2026, 2, 10));
    EXPECT_EQ(off.salaryDay, std::nullopt);
    EXPECT_EQ(off.firstDueDate, QDate(2026, 3, 10)) << "switching off keeps the date";
}

// The wizard starts in dinars since nobody is signed in. The amount is carried over as text, with
// no exchange rate applied.
TEST_F(Wizard, SwitchingTheCurrencyReformatsTheAmountsAndDropsWhatTheNewCurrencyCannotKeep) {
    auto w = create();
    w->setAmountText("1,250");
    // A rounding step belongs to dinars and is dropped on the way to dollars; the salary day goes
    // with it.
    w->setRoundTo(250);
    w->setEverySalaryDay(25, QDate(2026, 1, 1));
    w->setCurrency(Currency::usd);
    EXPECT_EQ(w->state().currency, Currency::usd);
    EXPECT_EQ(w->state().roundTo, std::nullopt);
    EXPECT_EQ(w->state().salaryDay, std::nullopt);
    EXPECT_EQ(w->state().amountText, "1,250");

    // The fraction is cut and not rounded: 12.75 becomes 12, where rounding would give 13.
    w->setAmountText("12.75");
    w->setDownText("2.5");
    w->setRoundTo(500);
    w->setCurrency(Currency::iqd);
    EXPECT_EQ(w->state().amountText, "12") << "dinars have no fraction";
    EXPECT_EQ(w->state().downText, "2");
    EXPECT_EQ(w->state().roundTo, 500) << "kept for dinars";

    // Compares the whole state, so a side effect on any field, such as a cleared salary day, would
    // show.
    const WizardState before = w->state();
    w->setCurrency(Currency::iqd);
    EXPECT_EQ(w->state(), before) << "the same currency changes nothing";
}

// Stale means that the rows were made for other inputs. Such rows stay visible, but
// scheduleIssue() treats them as if there were no schedule, which keeps the user from going on
// with them.
TEST_F(Wizard, TheServersRowsGoStaleWhenAnInputChangesButNotWhenARowIsEdited) {
    repo->scheduleAnswer = {{QDate(2026, 2, 1), 300000}, {QDate(2026, 3, 1), 300000}};
    auto w = installmentForm();
    w->setCount(2);
    w->setRoundTo(1000);
    runTask(w->generateSchedule());
    ASSERT_EQ(repo->previews.size(), 1);
    const SchedulePreviewRequest& sent = repo->previews[0];
    EXPECT_FALSE(sent.reschedule);
    EXPECT_EQ(sent.amount, 600000);
    EXPECT_EQ(sent.downPayment, 0);
    EXPECT_EQ(sent.count, 2);
    EXPECT_EQ(sent.roundTo, 1000);
    EXPECT_EQ(sent.firstDueDate, QDate(2026, 2, 1));
    EXPECT_EQ(w->state().schedule, repo->scheduleAnswer);
    EXPECT_FALSE(w->state().scheduleStale);
    EXPECT_EQ(w->state().scheduleIssue(QDate(2026, 1, 1)), std::nullopt);

    // The two edits keep the total: 250,000 + 350,000 = 600,000. The first passes no date and so
    // changes the amount alone; the second moves the due date too.
    w->updateRow(0, 250000);
    w->updateRow(1, 350000, QDate(2026, 3, 5));
    EXPECT_FALSE(w->state().scheduleStale) << "a row edit is not a new input";
    EXPECT_EQ(w->state().schedule->at(1), (ScheduleItem{QDate(2026, 3, 5), 350000}));

    w->setAmountText("700,000");
    EXPECT_TRUE(w->state().scheduleStale);
    EXPECT_EQ(w->state().schedule->size(), 2) << "the rows stay";
    EXPECT_EQ(w->state().scheduleIssue(QDate(2026, 1, 1)), std::optional<ScheduleIssue>(ScheduleMissing{}));
}

TEST_F(Wizard, AnAnswerForInputsThatChangedMeanwhileIsStoredStale) {
    repo->scheduleAnswer = {{QDate(2026, 2, 1), 600000}};
    // With the gate in place the fake's preview waits until it is completed, which leaves time to
    // change an input while the request is under way.
    repo->previewGate.emplace();
    auto w = installmentForm();
    w->setCount(1);
    bool done = false;
    // The controller and the flag are passed as parameters instead of captured: a coroutine keeps
    // its parameters in its own frame, while captures live in the lambda object, a temporary that
    // is gone after this statement. The task runs at once up to its first wait.
    auto generating = [](std::shared_ptr<WizardController> w, bool& done) -> QCoro::Task<void> {
        co_await w->generateSchedule();
        done = true;
    }(w, done);
    w->setDownText("100,000");  // while the server works
    repo->previewGate->complete(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(w->state().schedule, repo->scheduleAnswer);
    EXPECT_TRUE(w->state().scheduleStale) << "rows for the old down payment";
    EXPECT_EQ(w->state().scheduleIssue(QDate(2026, 1, 1)), std::optional<ScheduleIssue>(ScheduleMissing{}));

    // Without the gate the next request is answered directly, for the current down payment, and
    // that clears the stale mark.
    repo->previewGate.reset();
    runTask(w->generateSchedule());
    EXPECT_FALSE(w->state().scheduleStale);
}

// The state may hold a rounding step in dollars, so the step has to be left out when the request
// is built and not just when the currency changes.
TEST_F(Wizard, DollarSchedulesNeverSendARoundingStepAndAFailureChangesNothing) {
    auto w = installmentForm();
    w->setRoundTo(500);
    w->setCurrency(Currency::usd);
    w->setRoundTo(500);  // the field may still offer it
    runTask(w->generateSchedule());
    EXPECT_EQ(repo->previews.last().roundTo, std::nullopt);
    EXPECT_EQ(repo->previews.last().currency, Currency::usd);

    const WizardState before = w->state();
    // The exception reaches the caller, and the state must equal the one from before the call,
    // earlier rows included.
    repo->failure = ApiException(422, QStringLiteral("VALIDATION_ERROR"));
    EXPECT_THROW(runTask(w->generateSchedule()), ApiException);
    EXPECT_EQ(w->state(), before);
}

// next() checks that the current step is complete, while goTo() checks just that the step exists
// in this mode and type.
TEST_F(Wizard, NextMovesOnlyPastACompleteStepAndBackAndGoToStayWithinTheModesSteps) {
    auto w = create();
    EXPECT_FALSE(w->back()) << "the first step";
    EXPECT_FALSE(w->next()) << "no type yet";
    w->setType(DebtType::open);
    EXPECT_TRUE(w->next());
    EXPECT_EQ(w->state().step, WizardStep::friend_);
    EXPECT_TRUE(w->back());
    EXPECT_EQ(w->state().step, WizardStep::type);

    // Reaches the review although no person was chosen, which next() would not allow.
    w->goTo(WizardStep::review);
    EXPECT_FALSE(w->next()) << "the last step";
    w->goTo(WizardStep::dates);
    EXPECT_EQ(w->state().step, WizardStep::review) << "an open account has no dates step";

    auto edit = open(WizardArgs{WizardMode::edit, std::nullopt, demoDebt("d2")});
    // An edit has no type step, so the wizard stays where it started, on the amount.
    edit->goTo(WizardStep::type);
    EXPECT_EQ(edit->state().step, WizardStep::amount);
    edit->showServerDifference(Money(500, Currency::iqd));
    EXPECT_EQ(edit->state().serverDifference, Money(500, Currency::iqd));
}

TEST_F(Wizard, AnEditIsSentWithTheAttachmentIdsAndAnsweredSentNow) {
    const Debt debt = demoDebt("d2");
    auto w = open(WizardArgs{WizardMode::edit, std::nullopt, debt});
    w->setTitle("Groceries for May");
    // The photo queue of an edit is keyed by the debt's id. Listening to it keeps its state until
    // the check at the end that sending marked it as sent.
    watching.push_back(c->listen(photoQueueProvider("debt-edit:d2"), [](const auto&, const auto&) {}));
    const Outboxed result = runTask(w->submit(QStringList{"a1", "u2"}));
    ASSERT_TRUE(std::holds_alternative<SentNow>(result));
    const auto& value = std::get<SentNow>(result).value;
    ASSERT_TRUE(value.data);
    EXPECT_EQ((*value.data)["id"], "d2");
    ASSERT_EQ(repo->edits.size(), 1);
    EXPECT_EQ(repo->edits[0].title, "Groceries for May");
    EXPECT_EQ(repo->edits[0].attachmentIds, (QStringList{"a1", "u2"}));
    EXPECT_TRUE(c->read(photoQueueProvider("debt-edit:d2").notifier())->isSent());
}

TEST_F(Wizard, ARescheduleRequestCarriesTheRowsInTheDebtsCurrency) {
    // The rows add up to what is left: 2 x 40025 = 80050 cents. They also match the count the
    // wizard starts with, 10 - 8 = 2.
    repo->scheduleAnswer = {{QDate(2026, 2, 1), 40025}, {QDate(2026, 3, 1), 40025}};
    auto w = open(WizardArgs{WizardMode::reschedule, std::nullopt, installmentDebt(summary(10, 8))});
    w->setFirstDueDate(QDate(2026, 2, 1));
    runTask(w->generateSchedule());
    EXPECT_TRUE(repo->previews.last().reschedule);
    EXPECT_EQ(repo->previews.last().amount, 80050);
    const ChangeRequest created = runTask(w->requestReschedule());
    ASSERT_EQ(changes->created.size(), 1);
    // The debt's dollars must reach the body, since the rows themselves carry no currency.
    EXPECT_EQ(changes->created[0], ChangeBodies::reschedule(Currency::usd, repo->scheduleAnswer));
    EXPECT_EQ(created.id, decode<ChangeRequest>(fixture("change_request")).id);
}
