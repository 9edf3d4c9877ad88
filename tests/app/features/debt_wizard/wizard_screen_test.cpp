// The debt wizard's frame and steps over the demo service on loopback: the steps and texts of each mode, the
// button, leaving with and without input, sending with every outcome and refusal, and the step pages' rules.
#include "app/core/data/account_scope.h"
#include "app/core/data/debt_entity_store.h"
#include "app/core/debts/application/photo_queue.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/money/amount_input.h"
#include "app/core/network/network_providers.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/widgets/feedback.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "app/features/debt_detail/presentation/widgets/debt_quick_actions.h"
#include "app/features/debt_wizard/presentation/create_debt_screen.h"
#include "app/features/debt_wizard/presentation/debt_type_picker.h"
#include "app/features/debt_wizard/presentation/reschedule_screen.h"
#include "app/features/debt_wizard/presentation/schedule_step.h"
#include "app/features/debt_wizard/presentation/wizard_steps.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/clipboard.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/support/container_test.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/loopback_client.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"
#include "tests/support/sheet_answers.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

namespace {

PublicUser person(qint64 id, const QString& name) {
    PublicUser p;
    p.id = id;
    p.name = name;
    return p;
}

// The id is that of a friend in the demo data. It matters, because the demo service refuses a debt
// with a person who is not a friend, as the tests with id 999 show.
const PublicUser kSoran = person(106, QStringLiteral("Soran"));

// The screen models run in a real container, and their requests cross loopback to a fake server
// that records them. Tests therefore check both what the screen shows and what was sent. Sheets
// are not drawn: their answers are queued beforehand.
struct WizardScreen : testing_support::ContainerTest {
    QTemporaryDir dir;
    testing_support::TestSession session;
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    std::shared_ptr<fw::RecordingClipboard> clipboard = std::make_shared<fw::RecordingClipboard>();
    std::unique_ptr<testing_support::SheetAnswers> sheets = std::make_unique<testing_support::SheetAnswers>();
    // Read through the override's function at the moment of asking, so a test can go offline or
    // online halfway without a new container.
    bool network = true;
    // Counts how often a screen asked to be closed; opened collects the ids of the debts whose
    // page was asked for. A successful creation uses one or the other, not both.
    int left = 0;
    QStringList opened;

    void SetUp() override {
        // Points the app's folders at the temporary directory before anything else is set up;
        // TearDown takes this back.
        fw::AppFolders::setRootForTests(dir.path());
        // The server has to be running before the container is built, because the client below
        // takes its address.
        ASSERT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->acceptToken("t0k");
        product->serveDemoDebts();
        registerDebtFeatures(*registry);
        c = std::make_unique<fw::ProviderContainer>(session.with({
            accountIdProvider.overrideWithValue(7),
            apiClientProvider.overrideWithValue(testing_support::loopbackClient(server.apiUrl())),
            localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/kivora.sqlite")),
            outboxHasNetworkProvider.overrideWithValue(std::function<bool()>([this] { return network; })),
            fw::clipboardProvider.overrideWithValue(std::shared_ptr<fw::Clipboard>(clipboard)),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        }));
    }
    void TearDown() override {
        // The base teardown runs while the sheet answers and the folder root are still in place;
        // they are removed after it.
        ContainerTest::TearDown();
        sheets.reset();
        fw::AppFolders::setRootForTests({});
    }

    // Without a debt this is a create wizard, with one it is an edit of that debt. The callbacks
    // are set before the container and the inputs, so they are ready for whatever the model does
    // with those.
    std::unique_ptr<CreateDebtScreenModel> open(std::optional<PublicUser> preset = std::nullopt,
                                                std::optional<Debt> debt = std::nullopt) {
        drainEvents();  // a wizard closed before is gone: equal inputs would share its controller
        auto m = std::make_unique<CreateDebtScreenModel>();
        m->leave = [this] { ++left; };
        m->openDebt = [this](const Debt& d) { opened << d.id; };
        m->setContainer(c.get());
        m->setInputs(std::move(preset), std::move(debt));
        drainEvents();
        return m;
    }
    // A one-time loan with Soran on its review step.
    std::unique_ptr<CreateDebtScreenModel> oneTimeOnReview(PublicUser with = kSoran) {
        // Opened without a preset so that the person step exists. Picking the type and the person
        // moves on by itself, which is why next() is called just twice: after the amount and after
        // the date.
        auto m = open();
        m->pickType("oneTime");
        m->pickFriend(with);
        auto* w = m->controller().get();
        w->setAmountText("250,000");
        w->setTitle("Rent share");
        m->next();
        // Counted from today in Baghdad, so the date stays valid on whatever day the tests run.
        w->setDueDate(baghdadToday().addDays(10));
        m->next();
        EXPECT_EQ(m->step(), CreateDebtScreenModel::Step::Review);
        return m;
    }
    // A 600,000 installment plan "Phone" with Soran, past its amount step.
    std::unique_ptr<CreateDebtScreenModel> phonePlan() {
        // The preset person removes the person step, so picking the type leads straight to the
        // amount, and the single next() lands on the dates step.
        auto m = open(kSoran);
        m->pickType("installment");
        auto* w = m->controller().get();
        w->setAmountText("600,000");
        w->setTitle("Phone");
        m->next();
        return m;
    }
    // A step's model over the wizard, as the step's page binds it.
    template <typename StepModel>
    void onWizard(StepModel& model, CreateDebtScreenModel* wizard) {
        // The container comes first, then the wizard.
        model.setContainer(c.get());
        model.setWizard(wizard);
    }
    // Matches the exact path, so posts to addresses below it, such as a debt's accept, are not
    // counted. A request without a JSON body is skipped.
    QList<nlohmann::ordered_json> debtPosts() const {
        QList<nlohmann::ordered_json> out;
        for (const auto& r : server.requests())
            if (r.method == "POST" && r.rawPath == "/api/v1/debts")
                if (auto body = r.json()) out.append(*body);
        return out;
    }
};

}  // namespace

// Goes through the combinations that change the number of steps, then checks an edit.
TEST_F(WizardScreen, StepsPositionsAndTextsFollowTheModeTheTypeAndThePreset) {
    struct Case {
        std::optional<PublicUser> preset;
        QString type;
        int count;
        QString second;  // the step name after the type
    };
    // All five steps are type, friend, amount, dates and review. An open account has no dates step
    // (4), a preset person removes the friend step (4), and both together leave 3.
    for (const Case& t : {Case{std::nullopt, "oneTime", 5, "Friend"}, Case{std::nullopt, "open", 4, "Friend"},
                          Case{kSoran, "installment", 4, "Amount"}, Case{kSoran, "open", 3, "Amount"}}) {
        auto m = open(t.preset);
        EXPECT_TRUE(m->leadingClose());
        EXPECT_EQ(m->leadingTooltip(), "Close");
        EXPECT_FALSE(m->showButton()) << "the type step moves on by itself";
        m->pickType(t.type);
        EXPECT_EQ(m->count(), t.count) << t.type.toStdString();
        // The position counts from 0 while the texts count from 1, so position 1 of five steps
        // reads "2/5".
        EXPECT_EQ(m->position(), 1);
        EXPECT_EQ(m->stepName(), t.second);
        EXPECT_EQ(m->progressShort(), QStringLiteral("2/%1").arg(t.count));
        EXPECT_EQ(m->progressAccessible(), QStringLiteral("Step 2 of %1: %2").arg(t.count).arg(t.second));
        EXPECT_FALSE(m->leadingClose());
        EXPECT_EQ(m->leadingTooltip(), "Back");
        EXPECT_EQ(m->title(), "New debt");
    }
    // An edit starts on the amount, and this open account has no dates, so the amount and the
    // review remain. The amount is then the first step, and the leading button closes instead of
    // going back.
    Debt pending;
    pending.id = "dbt_demo_2";
    pending.type = DebtType::open;
    pending.title = "Tab";
    pending.otherParty = kSoran;
    auto edit = open(std::nullopt, pending);
    EXPECT_EQ(edit->title(), "Edit debt");
    EXPECT_EQ(edit->step(), CreateDebtScreenModel::Step::Amount);
    EXPECT_EQ(edit->count(), 2);
    EXPECT_TRUE(edit->leadingClose());
    EXPECT_EQ(edit->photoKey(), "debt-edit:dbt_demo_2");
}

// The amount and the reason are filled in one after the other, so each check shows which input is
// still holding the button back.
TEST_F(WizardScreen, TheButtonContinuesOnlyPastACompleteStepAndSendsToThePersonOnTheReview) {
    auto m = open(kSoran);
    m->pickType("oneTime");
    ASSERT_EQ(m->step(), CreateDebtScreenModel::Step::Amount);
    EXPECT_EQ(m->buttonLabel(), "Continue");
    EXPECT_FALSE(m->buttonSends());
    EXPECT_FALSE(m->buttonEnabled()) << "no amount yet";
    m->controller()->setAmountText("1,000");
    EXPECT_FALSE(m->buttonEnabled()) << "no reason yet";
    m->controller()->setTitle("   ");
    EXPECT_FALSE(m->buttonEnabled()) << "a blank reason";
    m->controller()->setTitle("Lunch");
    EXPECT_TRUE(m->buttonEnabled());
    m->pressButton();
    ASSERT_EQ(m->step(), CreateDebtScreenModel::Step::Dates);
    EXPECT_FALSE(m->buttonEnabled()) << "no due date";
    m->controller()->setDueDate(baghdadToday());
    EXPECT_TRUE(m->buttonEnabled()) << "today is allowed";
    m->pressButton();
    ASSERT_EQ(m->step(), CreateDebtScreenModel::Step::Review);
    EXPECT_TRUE(m->buttonSends());
    // The start and the name are checked separately, which leaves open what stands between them in
    // the label.
    EXPECT_TRUE(m->buttonLabel().startsWith("Send to ")) << m->buttonLabel().toStdString();
    EXPECT_TRUE(m->buttonLabel().contains("Soran"));
}

TEST_F(WizardScreen, BackStepsBackThenLeavesAtOnceWithoutInputAndAsksFirstWithIt) {
    // A preset person alone is not input.
    auto clean = open(kSoran);
    runCommand(clean->back());
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(sheets->opened.isEmpty());

    auto m = open();
    // Choosing a type is the input here; it is what makes the later back() on the first step ask.
    m->pickType("installment");
    ASSERT_EQ(m->step(), CreateDebtScreenModel::Step::Friend);
    runCommand(m->back());
    EXPECT_EQ(m->step(), CreateDebtScreenModel::Step::Type) << "a later step goes one back";
    EXPECT_EQ(left, 1);

    // The answer has to be queued before back() opens the sheet. Nothing may change on a refusal,
    // so the chosen type is checked too.
    sheets->answers.push_back(false);  // Cancel keeps everything
    runCommand(m->back());
    EXPECT_EQ(sheets->lastSheet(), "ConfirmSheet.qml");
    EXPECT_EQ(left, 1);
    EXPECT_EQ(m->state().type, DebtType::installment);

    // An empty QVariant stands for a sheet closed without a choice. It must count like Cancel, not
    // like a yes.
    sheets->answers.push_back(QVariant());  // dismissed
    runCommand(m->back());
    EXPECT_EQ(left, 1);

    sheets->answers.push_back(true);
    runCommand(m->back());
    // Two in all: one for the clean wizard above and one for this confirmed leave.
    EXPECT_EQ(left, 2);
}

TEST_F(WizardScreen, ADebtSentNowOpensItsPageWithTheSentToast) {
    auto m = oneTimeOnReview();
    // A second press while the first is in flight sends nothing more.
    m->pressButton();
    m->pressButton();
    // pressButton() returns before the sending is done, so the test waits until the model is idle
    // and the debt's page was asked for. Checking earlier could miss a second post.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m->busy() && !opened.isEmpty(); }, 10000));
    EXPECT_EQ(debtPosts().size(), 1);
    const auto body = debtPosts().front();
    EXPECT_EQ(body["type"], "one_time");
    EXPECT_EQ(body["counterparty_id"], 106);
    // Amounts travel as text without the grouping commas: "250,000" in the field is "250000" in
    // the body.
    EXPECT_EQ(body["amount"], "250000");
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().startsWith("debt_new_"));
    EXPECT_TRUE(sheets->lastToast().startsWith("Sent to ")) << sheets->lastToast().toStdString();
    // Opening the new debt's page takes the place of leaving, so the leave callback must not run
    // as well.
    EXPECT_EQ(left, 0);
}

TEST_F(WizardScreen, AnInvitedPersonIsSentAtOnceEvenOfflineAndTheShareTextGoesToTheClipboard) {
    // The override says there is no network, yet the loopback server can still be reached. A post
    // that arrives proves that the wizard did not consult the outbox for this debt.
    network = false;  // never queued
    auto m = oneTimeOnReview(invitedPerson("Hana"));
    runCommand(m->send());
    ASSERT_EQ(opened.size(), 1);
    // An invited person has no account to point to, so the label is sent in place of
    // counterparty_id. Sending both would leave unclear who the other party is.
    EXPECT_EQ(debtPosts().front()["invitee_label"], "Hana");
    EXPECT_FALSE(debtPosts().front().contains("counterparty_id"));
    // The share text may arrive after the send command has finished, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clipboard->texts.isEmpty(); }, 5000));
    EXPECT_TRUE(clipboard->texts.last().contains("https://kivora.example/i/")) << clipboard->texts.last().toStdString();
    // The clipboard step adds a toast of its own, so the first toast is checked for the saved text
    // and the whole list for "Copied".
    QStringList toasts;
    for (const auto& t : sheets->toasts) toasts << t.text;
    EXPECT_TRUE(toasts.first().startsWith("Saved. Now send the link to")) << toasts.join("|").toStdString();
    EXPECT_TRUE(toasts.contains("Copied"));
}

TEST_F(WizardScreen, OfflineACreationIsQueuedAndTheWizardClosesWithTheOutboxToast) {
    network = false;
    auto m = oneTimeOnReview();
    runCommand(m->send());
    // There is no debt on the server yet and so no page to open; the wizard just closes.
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(sheets->lastToast(), "Saved. It will be sent by itself when you're back online.");
    EXPECT_TRUE(debtPosts().isEmpty());
    // Back online, a sync must deliver the queued creation exactly once: none before it, one after
    // it.
    network = true;
    runTask(c->read(outboxActionsProvider)->sync(true));
    EXPECT_EQ(debtPosts().size(), 1);
}

TEST_F(WizardScreen, RefusalsShowTheirFeedbackAndKeepOnlyTheReviewsErrors) {
    // Not a friend: the error stays for the review and the wizard goes back to the person step.
    auto stranger = oneTimeOnReview(person(999, "Stranger"));
    runCommand(stranger->send());
    // The person was picked inside the wizard, so there is a person step to return to, and the
    // error text has to survive that move.
    EXPECT_EQ(stranger->step(), CreateDebtScreenModel::Step::Friend);
    EXPECT_EQ(stranger->errorText(), "You can only record debts with friends.");
    EXPECT_FALSE(stranger->busy());

    // With a preset person it stays on the review.
    auto preset = open(person(999, "Stranger"));
    // An open account needs no amount, so the title alone completes the amount step. With the
    // preset person the steps are type, amount and review, and one next() is enough.
    preset->pickType("open");
    preset->controller()->setTitle("Tab");
    preset->next();
    ASSERT_EQ(preset->step(), CreateDebtScreenModel::Step::Review);
    runCommand(preset->send());
    EXPECT_EQ(preset->step(), CreateDebtScreenModel::Step::Review);
    EXPECT_FALSE(preset->errorText().isEmpty());

    // The lending limits show their sheets and keep no error; a new send clears a kept one.
    for (const char* code : {"LENDING_LIMIT_REACHED", "LENDING_LIMIT_REACHED_OTHER"}) {
        // Set again in each round, since it applies to the next debt alone.
        product->refuseNextDebt = QString::fromLatin1(code);
        sheets->answers.push_back(true);
        runCommand(preset->send());
        EXPECT_EQ(sheets->lastSheet(), QString::fromLatin1(code) == "LENDING_LIMIT_REACHED"
                                           ? "LendingLimitSheet.qml"
                                           : "OtherLendingLimitSheet.qml");
        // In the first round this also shows that the "friends" error left by the previous send is
        // gone.
        EXPECT_TRUE(preset->errorText().isEmpty()) << code;
        EXPECT_EQ(preset->step(), CreateDebtScreenModel::Step::Review);
    }
    EXPECT_EQ(left, 0);
}

// The client's rows add up, yet the server refuses them. The test follows the difference from the
// refusal into the state and then to the allocation bar, which decides whether to show it.
TEST_F(WizardScreen, AScheduleThatMissesTheAmountMovesToTheDatesStepWithTheServersDifference) {
    auto m = phonePlan();
    auto* w = m->controller().get();
    w->setFirstDueDate(baghdadToday().addDays(3));
    w->setCount(3);
    runTask(w->generateSchedule());
    ASSERT_EQ(m->state().schedule->size(), 3);
    m->next();
    ASSERT_EQ(m->step(), CreateDebtScreenModel::Step::Review);
    // The server counts a difference the client did not see: the wizard shows it on the dates step.
    product->refuseNextDebt = QStringLiteral("SCHEDULE_TOTAL_MISMATCH");
    runCommand(m->send());
    EXPECT_EQ(m->step(), CreateDebtScreenModel::Step::Dates);
    ASSERT_TRUE(m->state().serverDifference.has_value());
    // The difference arrives in the debt's currency: 1000 minor units, which for dinars is 1,000
    // IQD.
    EXPECT_EQ(m->state().serverDifference->amount, 1000);
    EXPECT_TRUE(m->errorText().isEmpty());
    EXPECT_TRUE(m->showAllocationBar());
    AllocationBarModel bar;
    onWizard(bar, m.get());
    EXPECT_TRUE(bar.serverLine().isEmpty()) << "rows that add up hide the server's line";
    // The rows now make 599,000 of 600,000. The empty server line therefore means that the
    // difference was dropped and not just hidden by matching rows, and the warning tone comes from
    // the missing 1,000.
    m->controller()->updateRow(0, m->state().schedule->at(0).amount - 1000);
    EXPECT_TRUE(bar.serverLine().isEmpty()) << "a row edit drops the difference";
    EXPECT_EQ(bar.tone(), "warning");
}

// Makes a debt through a create wizard first, so the edit works on one that the server knows and
// that is still pending.
TEST_F(WizardScreen, AnEditSavesTheNewVersionAndCloses) {
    // A pending debt of the demo that Shilan made.
    auto m = oneTimeOnReview();
    runCommand(m->send());
    ASSERT_EQ(opened.size(), 1);
    const QString id = opened.front();
    // The sent debt is taken from the shared entity store, where sending has left it, and not
    // fetched again.
    const auto stored = c->read(entityStoreProvider)->debts[id];
    ASSERT_TRUE(stored);
    const Debt made = *stored;
    auto edit = open(std::nullopt, made);
    EXPECT_EQ(edit->controller()->state().amountText, "250,000");
    edit->controller()->setAmountText("300,000");
    // A one-time debt being edited has the amount, dates and review steps, so two calls reach the
    // review. The due date is already filled in from the debt.
    edit->next();
    edit->next();
    ASSERT_EQ(edit->step(), CreateDebtScreenModel::Step::Review);
    EXPECT_EQ(edit->buttonLabel(), "Save changes");
    runCommand(edit->send());
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(sheets->lastToast().startsWith("Saved.")) << sheets->lastToast().toStdString();
    // The last PATCH to this debt decides the result, and its amount must be the new one without
    // commas.
    bool patched = false;
    for (const auto& r : server.requests())
        if (r.method == "PATCH" && r.rawPath == "/api/v1/debts/" + id.toUtf8())
            patched = r.json()->value("amount", std::string()) == "300000";
    EXPECT_TRUE(patched);
}

// Checks the step pages' plain functions with fixed dates and states, so the results do not depend
// on today.
TEST_F(WizardScreen, DueChipsRangesAndAmountErrors) {
    struct Chips {
        QDate today;
        int salaryDay;
        QList<QDate> expected;
    };
    // The chips are in a week, in a month, in three months and on the next salary day. From 31
    // January a month later is cut to 28 February and three months later to 30 April. When today
    // is the salary day, the next one is taken: 25 March gives 25 April, the same date as the
    // month chip.
    for (const Chips& t :
         {Chips{
              QDate(2026, 1, 31), 25, {QDate(2026, 2, 7), QDate(2026, 2, 28), QDate(2026, 4, 30), QDate(2026, 2, 25)}},
          Chips{
              QDate(2026, 3, 25), 25, {QDate(2026, 4, 1), QDate(2026, 4, 25), QDate(2026, 6, 25), QDate(2026, 4, 25)}},
          Chips{QDate(2026, 3, 31),
                31,
                {QDate(2026, 4, 7), QDate(2026, 4, 30), QDate(2026, 6, 30), QDate(2026, 4, 30)}}}) {
        EXPECT_EQ(dueChips(t.today, t.salaryDay), t.expected) << t.today.toString(Qt::ISODate).toStdString();
    }
    EXPECT_TRUE(chipSelected(QDate(2026, 4, 25), QDate(2026, 4, 25)));
    EXPECT_FALSE(chipSelected(std::nullopt, QDate(2026, 4, 25)));
    // The last allowed due date is 20 years on. 29 February 2028 stays the 29th, because 2048 is a
    // leap year too.
    EXPECT_EQ(dueDateLast(QDate(2028, 2, 29)), QDate(2048, 2, 29));
    // 2038 has no 29 February, and years roll over to 1 March, unlike the month chips, which fall
    // back to the month's last day.
    EXPECT_EQ(yearsLater(QDate(2028, 2, 29), 10), QDate(2038, 3, 1));
    EXPECT_EQ(dueDateLast(QDate(2026, 1, 31)), QDate(2046, 1, 31));

    // The shared pointer is kept in a variable because l10n is a reference into the object it
    // owns.
    const auto catalog = lookupAppLocalizations(u"en");
    const AppLocalizations& l10n = *catalog;
    WizardState s;
    s.type = DebtType::oneTime;
    struct Amount {
        Currency currency;
        QString text;
        std::optional<QString> error;
    };
    // An empty field shows no error, though it does not complete the step either. The limits are
    // inclusive, so the failing cases lie just one unit above: one dinar over 10,000,000,000 and
    // one cent over $10,000,000.00.
    for (const Amount& t :
         {Amount{Currency::iqd, "", std::nullopt}, Amount{Currency::iqd, "0", "The amount must be more than 0"},
          Amount{Currency::iqd, "10,000,000,001", "The most allowed is 10,000,000,000 IQD"},
          Amount{Currency::usd, "10,000,000.01", "The most allowed is $10,000,000.00"},
          Amount{Currency::iqd, "5,000", std::nullopt}}) {
        s.currency = t.currency;
        s.amountText = t.text;
        EXPECT_EQ(amountStepError(l10n, s), t.error) << t.text.toStdString();
    }
    s.type = DebtType::open;
    s.amountText = "0";
    EXPECT_EQ(amountStepError(l10n, s), std::nullopt) << "an open account has no amount";

    EXPECT_EQ(titleSuggestions(l10n, DebtType::installment), (QStringList{"Phone", "Car", "Gold", "Furniture"}));
    // Before a type is chosen there is still a general list of suggestions.
    EXPECT_EQ(titleSuggestions(l10n, std::nullopt), (QStringList{"Loan", "Rent", "Car", "Travel"}));
    // The cards have a fixed order, with the open account in the middle, so the second one is
    // selected here.
    const auto cards = debtTypeCards(l10n, DebtType::open);
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0].type, "oneTime");
    EXPECT_TRUE(cards[1].selected);
    EXPECT_FALSE(cards[2].selected);
}

// The step's fields hold their own texts next to the wizard's state. A change of currency rewrites
// both, and the checks compare them after each switch.
TEST_F(WizardScreen, TheAmountStepSwitchesCurrencyAndTakesSuggestionsInItsOwnTexts) {
    auto m = open(kSoran);
    m->pickType("oneTime");
    AmountStepModel step;
    onWizard(step, m.get());
    step.amount()->field()->edit("12.75");
    step.setCurrency("usd");
    // Typed again in dollars, so the state surely holds the fraction before the switch that drops
    // it.
    step.amount()->field()->edit("12.75");
    EXPECT_EQ(m->state().amountText, "12.75");
    step.setCurrency("iqd");
    EXPECT_EQ(step.amount()->field()->text(), "12") << "dinars have no fraction";
    EXPECT_EQ(m->state().amountText, "12");
    step.setCurrency("usd");
    EXPECT_EQ(step.amount()->field()->text(), "12") << "the fraction stays lost";
    step.reason()->edit("Something");
    // The index counts from 0, so this takes the third suggestion. It replaces the typed reason in
    // the field and in the wizard's state.
    step.suggest(2);
    EXPECT_EQ(step.reason()->text(), "Car");
    EXPECT_EQ(m->state().title, "Car");
    step.amount()->field()->edit("0");
    EXPECT_EQ(step.amount()->field()->errorText(), "The amount must be more than 0");
}

// The step and the bar are two models over one wizard. Edits go through the step, and the bar has
// to follow through the shared state alone.
TEST_F(WizardScreen, TheScheduleStepGeneratesKeepsEditorsWhileTypingAndTheBarFollowsTheRows) {
    auto m = phonePlan();
    ScheduleStepModel step;
    onWizard(step, m.get());
    AllocationBarModel bar;
    onWizard(bar, m.get());

    EXPECT_EQ(step.generateLabel(), "Create schedule");
    EXPECT_FALSE(step.canGenerate()) << "no first date";
    while (step.canDecrease()) step.decrease();
    EXPECT_EQ(step.count(), 1);
    // Starting from 1, 130 presses would give 131; the count stops at 120.
    for (int i = 0; i < 130; ++i) step.increase();
    EXPECT_EQ(step.count(), 120);
    EXPECT_FALSE(step.canIncrease());
    while (step.count() > 3) step.decrease();

    step.toggleSalaryDay();
    EXPECT_TRUE(step.salarySelected());
    // The salary day used here is 1, and turning the chip on also fills in the first due date.
    EXPECT_EQ(m->state().firstDueDate, nextSalaryDay(baghdadToday(), 1));
    // Weekly takes away the salary day but not the first date it had set. That is why
    // canGenerate() is true further down without another date being picked.
    step.setFrequency("weekly");
    EXPECT_FALSE(step.showSalaryChip());
    EXPECT_FALSE(step.salarySelected());
    step.setFrequency("monthly");
    EXPECT_TRUE(step.showRounding());
    EXPECT_TRUE(step.roundChips().front().selected) << "No rounding";
    // This index counts the rounding steps alone, while roundChips() starts with "No rounding".
    // Step 0 is therefore the chip at position 1.
    step.chooseRounding(0);
    EXPECT_EQ(m->state().roundTo, 1000);
    EXPECT_EQ(step.roundChips()[1].label, "1,000");

    // A down payment equal to the total would leave nothing to spread over installments, so it
    // must be strictly smaller.
    step.down()->field()->edit("600,000");
    EXPECT_EQ(step.down()->field()->errorText(), "The down payment must be less than the total");
    EXPECT_FALSE(step.canGenerate());
    step.down()->field()->edit("");
    EXPECT_TRUE(step.canGenerate());

    runCommand(step.generate());
    ASSERT_EQ(step.rows().size(), 3);
    // The first number of the key counts the generations and the second is the row's position. A
    // new generation thus gives new keys, even when the rows themselves are the same.
    EXPECT_EQ(step.rows()[0]->key(), "1-0");
    EXPECT_EQ(step.generateLabel(), "Recreate schedule");
    EXPECT_EQ(bar.tone(), "success");
    EXPECT_EQ(bar.statusLine(), "Adds up exactly");
    // No day of the month may be sent, because the change to weekly dropped the salary day and
    // going back to monthly did not restore it. A missing day reads as 0 here.
    bool sentDay = false;
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/v1/debts/installments/preview")
            sentDay = r.json()->value("day_of_month", 0) == 0 && r.json()->value("round_to", 0) == 1000;
    EXPECT_TRUE(sentDay);

    // Typing in one row keeps every editor, and the bar follows.
    ScheduleRowModel* second = step.rows()[1];
    const QString third = step.rows()[2]->amount()->field()->text();
    // 600,000 over 3 rows is 200,000 each. With 250,000 in the second the rows make 650,000, which
    // is 50,000 too much.
    second->amount()->field()->edit("250,000");
    // Compares the pointers: a rebuilt row would have the same contents but would cost the user
    // the focus and the cursor while typing.
    EXPECT_EQ(step.rows()[1], second);
    EXPECT_EQ(step.rows()[2]->amount()->field()->text(), third);
    EXPECT_EQ(bar.tone(), "danger");
    EXPECT_EQ(bar.statusLine(), "50,000 IQD too much");
    // An empty row counts as nothing, so 400,000 of 600,000 is allocated: too little is a warning,
    // too much a danger. The row's own error comes on top of that.
    second->amount()->field()->edit("");
    EXPECT_EQ(second->amount()->field()->errorText(), "The amount must be more than 0");
    EXPECT_EQ(bar.tone(), "warning");
    second->amount()->field()->edit("200,000");
    EXPECT_EQ(bar.tone(), "success");

    // A row moved onto the next one's date marks the next one only.
    second->onDate(1, m->state().schedule->at(2).dueDate);
    EXPECT_TRUE(step.rows()[1]->date()->errorText().isEmpty());
    EXPECT_EQ(step.rows()[2]->date()->errorText(), "Must be after the previous installment");

    // A changed parameter: stale note, still to allocate with nothing left, no continue.
    step.increase();
    EXPECT_TRUE(step.stale());
    EXPECT_EQ(bar.tone(), "warning");
    EXPECT_FALSE(m->buttonEnabled());
    runCommand(step.generate());
    EXPECT_EQ(step.rows()[0]->key(), "2-0") << "new editors after a generation";
    EXPECT_FALSE(step.stale());
}

// A keystroke in one row re-runs the whole state, but only what it changes may tell the view: a frame or a row
// told of a same value redraws it, and on a long schedule that is every row on every keystroke.
TEST_F(WizardScreen, AKeystrokeInOneRowNotifiesOnlyWhatItChanges) {
    // The schedule is generated before the spies are made, so they count nothing from the setup.
    auto m = phonePlan();
    auto* w = m->controller().get();
    w->setFirstDueDate(baghdadToday().addDays(5));
    ScheduleStepModel step;
    onWizard(step, m.get());
    AllocationBarModel bar;
    onWizard(bar, m.get());
    runCommand(step.generate());
    const QList<ScheduleRowModel*> rows = step.rows();
    ASSERT_GE(rows.size(), 3);
    ScheduleRowModel* typed = rows[1];

    QSignalSpy frame(m.get(), &CreateDebtScreenModel::shownChanged);
    QSignalSpy button(m.get(), &CreateDebtScreenModel::buttonEnabledChanged);
    QSignalSpy stepShown(&step, &ScheduleStepModel::shownChanged);
    QSignalSpy barShown(&bar, &AllocationBarModel::shownChanged);
    QSignalSpy typedChanged(typed, &ScheduleRowModel::changed);
    std::vector<std::unique_ptr<QSignalSpy>> others;
    for (ScheduleRowModel* r : rows)
        if (r != typed) {
            // Both the row and its date field are watched, as each has a signal of its own that
            // would redraw something.
            others.push_back(std::make_unique<QSignalSpy>(r, &ScheduleRowModel::changed));
            others.push_back(std::make_unique<QSignalSpy>(r->date(), &DateFieldModel::changed));
        }
    // The even share is taken from the row instead of being written as a number; typing it back
    // later makes the total right again.
    const QString even = typed->amount()->field()->text();
    const qint64 share = AmountInput::parse(even, Currency::iqd).value();

    struct Case {
        QString text;
        bool enabled;
        int buttonChanged;
        const char* tone;
        int typedChanged;  // the typed row's problem came or went
    };
    const QString more = AmountInput::textFor(share + 50'000, Currency::iqd);
    // Each case starts from the one before. Too much turns the button off, but the row itself has
    // no problem. The empty text leaves the button off and gives the row an error. The even share
    // turns the button on again and clears that error.
    for (const Case& k :
         {Case{more, false, 1, "danger", 0}, Case{"", false, 0, "warning", 1}, Case{even, true, 1, "success", 1}}) {
        SCOPED_TRACE(k.text.toStdString());
        for (QSignalSpy* spy : {&frame, &button, &stepShown, &barShown, &typedChanged}) spy->clear();
        for (auto& spy : others) spy->clear();
        typed->amount()->field()->edit(k.text);
        EXPECT_EQ(m->buttonEnabled(), k.enabled);
        EXPECT_EQ(button.count(), k.buttonChanged);
        EXPECT_EQ(bar.tone(), k.tone);
        EXPECT_EQ(barShown.count(), 1);
        EXPECT_EQ(typedChanged.count(), k.typedChanged);
        // The frame's general signal stays silent even when the button changes, because the button
        // has its own signal.
        EXPECT_EQ(frame.count(), 0);
        EXPECT_EQ(stepShown.count(), 0);
        int told = 0;
        for (auto& spy : others) told += int(spy->count());
        EXPECT_EQ(told, 0) << "the other rows stay as they are";
    }

    // A parameter does tell the step (and the frame nothing it shows).
    step.increase();
    // Exactly one signal, although the new count also makes the schedule stale.
    EXPECT_EQ(stepShown.count(), 1);
    EXPECT_TRUE(step.stale());
}

// The inputs carry spaces and empty values on purpose: the review must trim the title and leave
// out what says nothing.
TEST_F(WizardScreen, TheReviewListsWhatTheOtherPartyWillSee) {
    auto m = open(kSoran);
    m->pickType("installment");
    auto* w = m->controller().get();
    w->setAmountText("600,000");
    w->setTitle("  Phone  ");
    w->setNote("   ");
    w->setDownText("0");
    w->setFirstDueDate(baghdadToday().addDays(2));
    w->setCount(2);
    runTask(w->generateSchedule());
    // Jumps to the review directly, since this test is about its contents and not about the way
    // there.
    w->goTo(WizardStep::review);
    ReviewStepModel review;
    onWizard(review, m.get());
    EXPECT_EQ(review.summaryTitle(), "Phone");
    EXPECT_EQ(review.amount(), "600,000 IQD");
    EXPECT_TRUE(review.amountCaption().endsWith("will pay this total in installments"));
    QStringList labels;
    for (const auto& l : review.lines()) labels << l.label + "=" + l.value;
    // Compares the complete list. The blank note and the down payment of 0 must therefore have no
    // line at all, not even an empty one.
    EXPECT_EQ(labels, (QStringList{"Currency=IQD", "Installments=2 installments"}));
    ASSERT_EQ(review.rows().size(), 2);
    EXPECT_EQ(review.rows()[1].number, "2");
    EXPECT_TRUE(review.inviteeNote().isEmpty());
    EXPECT_TRUE(review.closingNote().endsWith("must accept it before it counts."));

    PublicUser leaving = person(7, "Taban");
    // One day left and the last day have different texts. For an account already deleted there is
    // no note, whatever number of days is still set.
    for (const auto& [days, deleted, note] :
         {std::tuple{1, false, QString("(1 day left)")}, std::tuple{0, false, QString("deleted today")},
          std::tuple{3, true, QString()}}) {
        leaving.deletionDaysLeft = days;
        leaving.isDeleted = deleted;
        // The review is already bound to the wizard, so the new person has to reach it through the
        // state, with no new binding.
        w->setFriend(leaving);
        if (note.isEmpty()) EXPECT_TRUE(review.deletionNote().isEmpty());
        else EXPECT_TRUE(review.deletionNote().contains(note)) << review.deletionNote().toStdString();
    }
}

TEST_F(WizardScreen, EndToEndAnInstallmentPlanWithAFriendFromTheListAndAnAdjustedSchedule) {
    auto m = open();
    TypeStepModel type;
    onWizard(type, m.get());
    type.pick("installment");
    ASSERT_EQ(m->step(), CreateDebtScreenModel::Step::Friend);

    FriendStepModel friends;
    onWizard(friends, m.get());
    ASSERT_TRUE(friends.list());
    // The friends come from the server, so the list fills after the model is bound.
    ASSERT_TRUE(QTest::qWaitFor([&] { return friends.list()->model()->rowCount() > 0; }, 10000));
    bool soranListed = false;
    for (const auto& f : c->read(wizardFriendsProvider).items) soranListed |= f->person.id == 106;
    ASSERT_TRUE(soranListed);
    bool byRecent = false;
    for (const auto& r : server.requests())
        if (r.method == "GET" && r.rawPath == "/api/v1/friends") byRecent |= r.rawQuery.contains("sort=recent");
    EXPECT_TRUE(byRecent);
    // People with a recent debt come first.
    const fake_api::DemoWorld& world = product->world();
    // Finds the friend expected on top by walking the demo debts and stopping at the first one
    // that this user can see and that is with a friend. This relies on the demo data listing its
    // most recent debt first.
    qint64 newest = 0;
    for (const auto& d : world.debts) {
        // A debt stores one side, so the other party is other() when that side is this user, and
        // the side itself otherwise.
        const qint64 party = d.side == fake_api::DemoWorld::kShilan ? d.other() : d.side;
        if (world.sees(d, fake_api::DemoWorld::kShilan) && world.areFriends(fake_api::DemoWorld::kShilan, party)) {
            newest = party;
            break;
        }
    }
    EXPECT_EQ(c->read(wizardFriendsProvider).items.front()->person.id, newest);
    friends.pick(106);
    ASSERT_EQ(m->step(), CreateDebtScreenModel::Step::Amount);
    EXPECT_EQ(m->state().friend_->id, 106);

    AmountStepModel amount;
    onWizard(amount, m.get());
    amount.amount()->field()->edit("900,000");
    amount.reason()->edit("Fridge");
    m->pressButton();
    ASSERT_EQ(m->step(), CreateDebtScreenModel::Step::Dates);

    ScheduleStepModel schedule;
    onWizard(schedule, m.get());
    // 900,000 less 300,000 leaves 600,000 for three rows, 200,000 each.
    schedule.down()->field()->edit("300,000");
    while (schedule.count() > 3) schedule.decrease();
    schedule.firstDate()->onPicked(baghdadToday().addDays(4));
    runCommand(schedule.generate());
    ASSERT_EQ(schedule.rows().size(), 3);
    nlohmann::ordered_json preview;
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/v1/debts/installments/preview") preview = *r.json();
    // The total is sent whole with the down payment beside it; the server does the subtraction.
    EXPECT_EQ(preview["total"], "900000");
    EXPECT_EQ(preview["down_payment"], "300000");
    EXPECT_EQ(preview["count"], 3);
    EXPECT_EQ(preview["frequency"], "monthly");
    // 200,000 moves from the first row to the second.
    schedule.rows()[0]->amount()->field()->edit("100,000");
    schedule.rows()[1]->amount()->field()->edit("300,000");
    EXPECT_TRUE(m->buttonEnabled());
    m->pressButton();
    ASSERT_EQ(m->step(), CreateDebtScreenModel::Step::Review);
    runCommand(m->send());
    ASSERT_EQ(opened.size(), 1);
    const auto posts = debtPosts();
    ASSERT_EQ(posts.size(), 1);
    const auto& body = posts.front();
    EXPECT_EQ(body["type"], "installment");
    EXPECT_EQ(body["counterparty_id"], 106);
    EXPECT_EQ(body["total"], "900000");
    EXPECT_EQ(body["down_payment"], "300000");
    ASSERT_EQ(body["schedule"].size(), 3u);
    EXPECT_EQ(body["schedule"][0]["amount"], "100000");
    EXPECT_EQ(body["schedule"][1]["amount"], "300000");
    // Creating a debt must carry an idempotency key, so that a repeated request can be recognised
    // as the same one.
    bool keyed = false;
    for (const auto& r : server.requests())
        if (r.method == "POST" && r.rawPath == "/api/v1/debts") keyed = r.header("idempotency-key").has_value();
    EXPECT_TRUE(keyed);

    // Soran, signed in on another device, accepts it from its page and sees the adjusted schedule.
    const QString id = opened.front();
    product->auth().addDemoAccounts();
    const QByteArray token = product->auth().issueToken(fake_api::DemoWorld::kSoran).toUtf8();
    testing_support::TestSession other;
    // A second container stands for the other device. It has its own session, token, preferences
    // and database file and shares just the server and the registry, so what it knows about the
    // debt has come over the network.
    fw::ProviderContainer soran(other.with({
        accountIdProvider.overrideWithValue(fake_api::DemoWorld::kSoran),
        apiClientProvider.overrideWithValue(testing_support::loopbackClient(server.apiUrl(), token)),
        localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/soran.sqlite")),
        appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
    }));
    // What Soran's accept sheet sums up: the count and the first and last installments.
    {
        const Debt waiting = runTask(soran.read(debtsRepositoryProvider)->debt(id));
        QStringList lines;
        for (const SummaryLine& line : debtSummaryRows(*lookupAppLocalizations(u"en"), AppLanguage::en, waiting))
            lines << line.label + u'=' + line.value;
        EXPECT_TRUE(lines.contains("Installments=3 installments")) << lines.join(", ").toStdString();
        EXPECT_TRUE(lines.contains("First installment=" + DateL10n::fullDate(baghdadToday().addDays(4))));
        // The last due date is taken from the posted body and not worked out here, so the test
        // does not repeat the rules for month lengths.
        const QDate last =
            QDate::fromString(QString::fromStdString(body["schedule"][2]["due_date"].get<std::string>()), Qt::ISODate);
        EXPECT_TRUE(lines.contains("Last installment=" + DateL10n::fullDate(last))) << lines.join(", ").toStdString();
    }
    {
        // The page lives in a block of its own and is gone before the checks that follow.
        DebtDetailScreenModel page;
        page.setContainer(&soran);
        page.setDebtId(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.showActionBar(); }, 10000));
        ASSERT_EQ(page.actionBar()->button(1).action, "accept");
        // Queued before the button is triggered, as accepting opens a sheet that needs an answer.
        sheets->answers.push_back(true);
        page.actionBar()->trigger(1);
        // Waits until the page itself shows the debt as active, which covers both the request and
        // the reload after it.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return page.loaded() && page.loaded()->status == DebtStatus::active; }, 10000));
    }
    std::optional<nlohmann::ordered_json> accepted;
    for (const auto& r : server.requests())
        if (r.method == "POST" && r.rawPath == "/api/v1/debts/" + id.toLatin1() + "/accept") accepted = r.json();
    ASSERT_TRUE(accepted);
    // Accepting one debt must not quietly agree to accept later ones.
    EXPECT_FALSE(accepted->contains("auto_accept"));
    const QList<Installment> rows = runTask(soran.read(debtsRepositoryProvider)->installments(id));
    ASSERT_EQ(rows.size(), 3);
    // The amounts are the adjusted ones and not the even split of 200,000 that the server had
    // proposed.
    EXPECT_EQ(rows[0].amount.amount, 100000);
    EXPECT_EQ(rows[1].amount.amount, 300000);
    EXPECT_EQ(rows[2].amount.amount, 200000);
    EXPECT_EQ(rows[0].dueDate, baghdadToday().addDays(4));
    EXPECT_EQ(rows[0].paidToward.amount, 0) << "the down payment is no installment's";

    // The down payment is paid as the plan starts: what is left is what the rows spread, and a new schedule
    // spreads that, not the down payment again.
    drainEvents();
    // Read again through the creator's container, since the debt was accepted from another one.
    // What remains is 900,000 - 300,000 = 600,000.
    const Debt plan = runTask(c->read(debtsRepositoryProvider)->debt(id));
    EXPECT_EQ(plan.balance.remaining.amount, 600000);
    RescheduleScreenModel reschedule;
    reschedule.leave = [] {};
    reschedule.setContainer(c.get());
    reschedule.setDebt(plan);
    drainEvents();
    // The reschedule starts from the remaining balance, so the old down payment does not count a
    // second time.
    EXPECT_EQ(reschedule.state().amountMinor(), 600000);
    ScheduleStepModel again;
    onWizard(again, &reschedule);
    AllocationBarModel spread;
    onWizard(spread, &reschedule);
    again.firstDate()->onPicked(baghdadToday().addDays(4));
    runCommand(again.generate());
    nlohmann::ordered_json asked;
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/v1/debts/installments/preview") asked = *r.json();
    // A reschedule names the sum to spread in amount_override, in place of the total and down
    // payment of a new plan.
    EXPECT_EQ(asked["amount_override"], "600000");
    EXPECT_EQ(spread.allocatedLine(), "Allocated 600,000 IQD of 600,000 IQD");
}

// A new schedule for what is left: the count of what is still to pay (6 below 1, 120 above), Send only for
// rows without a problem, leaving at once when nothing changed and asking first when it did, and the request sent.
TEST_F(WizardScreen, TheRescheduleScreenSendsTheNewRowsAsARequestAndAsksBeforeDroppingThem) {
    const Debt laptop = runTask(c->read(debtsRepositoryProvider)->debt("dbt_demo_2"));
    // Each call works on a copy of the demo debt, so changes made for one case do not leak into
    // the next. The events run first so that an earlier screen is gone before a new one opens.
    auto reschedule = [&](std::function<void(Debt&)> edit) {
        drainEvents();
        Debt d = laptop;
        if (edit) edit(d);
        auto m = std::make_unique<RescheduleScreenModel>();
        m->leave = [this] { ++left; };
        m->setContainer(c.get());
        m->setDebt(d);
        drainEvents();
        return m;
    };
    auto summary = [](qint64 total, qint64 paid) {
        return [=](Debt& d) {
            // Keeps the other fields of the demo debt's summary and replaces just the two counts.
            InstallmentsSummary s = d.installmentsSummary.value_or(InstallmentsSummary());
            s.totalCount = total;
            s.paidCount = paid;
            d.installmentsSummary = s;
        };
    };
    // Nothing left (4 - 4) gives the default of 6, 200 - 10 = 190 is cut to 120, and 5 - 2 = 3 is
    // used as it is.
    EXPECT_EQ(reschedule(summary(4, 4))->state().count, 6);
    EXPECT_EQ(reschedule(summary(200, 10))->state().count, 120);
    EXPECT_EQ(reschedule(summary(5, 2))->state().count, 3);

    auto m = reschedule(summary(4, 2));
    // Sending needs rows, and none have been generated yet.
    EXPECT_FALSE(m->canSend());
    runCommand(m->close());
    EXPECT_EQ(left, 1) << "nothing changed: it leaves without asking";

    m = reschedule(summary(4, 2));
    auto* w = m->controller().get();
    w->setFirstDueDate(baghdadToday().addDays(5));
    runTask(w->generateSchedule());
    ASSERT_TRUE(m->hasSchedule());
    EXPECT_TRUE(m->canSend());
    // The generated rows count as a change, so closing asks this time. The refusal must keep them,
    // because the same rows are sent below.
    sheets->answers.push_back(false);
    runCommand(m->close());
    EXPECT_EQ(left, 1) << "Cancel keeps the rows";
    EXPECT_TRUE(m->hasSchedule());

    runCommand(m->sendRequest());
    // Sending closes the screen without asking: one leave from the unchanged screen above and one
    // from here.
    EXPECT_EQ(left, 2);
    QList<nlohmann::ordered_json> posts;
    for (const auto& r : server.requests())
        if (r.method == "POST" && r.rawPath == "/api/v1/debts/dbt_demo_2/change-requests")
            if (auto body = r.json()) posts.append(*body);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0]["action"], "reschedule");
    EXPECT_EQ(posts[0]["schedule"].size(), m->state().schedule->size());
    // The name is expected between the marks U+2068 and U+2069, which isolate its writing
    // direction from the text around it.
    EXPECT_EQ(sheets->lastToast(), lookupAppLocalizations(u"en")->wizardTexts().crSent(
                                       QStringLiteral("\u2068") + laptop.otherParty.name + QStringLiteral("\u2069")));
}
