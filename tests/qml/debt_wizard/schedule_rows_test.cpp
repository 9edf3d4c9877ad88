// The installment rows as a person edits them: "Create schedule" through the service makes rows that show their
// number and amount, and keys typed into a row move the allocation bar and what the screen sends, without a QML
// warning on the way.
#include "app/core/data/friends_repository.h"
#include "app/core/debts/data/change_requests_repository.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/money/amount_input.h"
#include "app/core/network/api_client.h"
#include "app/core/network/http_client.h"
#include "app/core/network/stored_session.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/debt_wizard/presentation/create_debt_screen.h"
#include "app/features/debt_wizard/presentation/reschedule_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/in_process_transport.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// A null item gives an empty string, so a lookup that found nothing fails the comparison around it
// instead of crashing the run. expectRowsFilled leans on this: a missing amount field counts as an
// empty amount.
QString text(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// A screen with the schedule step over the demo service as Shilan, its requests kept.
struct ScheduleScreen {
    // Declared first and so destroyed last: whatever is parented to it outlives the harness with
    // its engine and window.
    QObject owner;
    QmlHarness harness{QSize(1280, 1600)};
    fw::SheetHost host;
    // Kept beside the client so that a test can read back what was sent; the reschedule test looks
    // for its POST here.
    std::shared_ptr<fake_api::InProcessTransport> transport;
    FixtureScope* scope = nullptr;
    QQuickItem* root = nullptr;

    ScheduleScreen() {
        fw::setRootSheetHost(&host);
        auto api = std::make_shared<fake_api::ProductApi>();
        api->auth().addDemoAccounts();
        api->serveDemoDebts();
        // The token comes from the fake service itself and goes into the client's options, so the
        // repositories act as Shilan without a login request.
        HttpHeaders headers = baseHeaders();
        headers.set("Authorization", "Bearer " + api->auth().issueToken(fake_api::DemoWorld::kShilan).toUtf8());
        headers.set("Accept-Language", "en");
        transport = std::make_shared<fake_api::InProcessTransport>(api);
        // One client is shared by the three repositories below, so they work on the same fake
        // service and their requests land in the one transport.
        auto client = std::make_shared<ApiClient>(std::make_shared<HttpClient>(
            HttpClientOptions{QStringLiteral("http://in-process.invalid/api/v1"), Timeouts{}, headers}, transport));
        FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
        scope = new FixtureScope(
            context, {debtsRepositoryProvider.overrideWithValue(
                          std::shared_ptr<DebtsRepository>(std::make_shared<DebtsRepository>(client))),
                      changeRequestsRepositoryProvider.overrideWithValue(std::shared_ptr<ChangeRequestsRepository>(
                          std::make_shared<ChangeRequestsRepository>(client))),
                      friendsRepositoryProvider.overrideWithValue(
                          std::shared_ptr<FriendsRepository>(std::make_shared<FriendsRepository>(client)))});
        scope->signIn(fixtureUser());
    }
    // The root host is registered outside this object while host is a member of it, so it is
    // cleared here, before host is destroyed and the pointer would dangle.
    ~ScheduleScreen() { fw::setRootSheetHost(nullptr); }

    // Makes a screen model and wires it by hand to the scope's container and to the strings of the
    // harness engine. Tests fill its state first and only then call load(), which passes it to QML
    // as the "model" property, so the screen starts on a wizard that is already filled in.
    template <typename M>
    M* model() {
        auto* m = new M(scope);
        m->setContainer(&scope->container());
        m->setL10nScope(L10nScope::of(&harness.engine()));
        return m;
    }
    bool load(const char* file, QObject* model) {
        root = harness.load(kivoraQml(QString::fromLatin1(file)), {{"model", QVariant::fromValue(model)}});
        harness.settle();
        return root != nullptr;
    }
    QQuickItem* item(const QString& name) { return findVisibleItem(harness.window().contentItem(), name); }
    // Matches the index at the end of the name, whatever the generation in the middle:
    // scheduleRow-1-0 and scheduleRow-2-0 both answer to index 0. The dash is part of the suffix,
    // so index 1 does not also match a row ending in -11.
    QQuickItem* row(int index) {
        for (QQuickItem* r : findItemsStartingWith(harness.window().contentItem(), QStringLiteral("scheduleRow-")))
            if (r->objectName().endsWith(u'-' + QString::number(index))) return r;
        return nullptr;
    }
    static QList<QQuickItem*> findItemsStartingWith(QQuickItem* from, const QString& prefix) {
        return findItems(from, [&](QQuickItem* i) { return i->objectName().startsWith(prefix); });
    }
    // Presses the generate button and waits for the rows of that generation (their keys name it).
    int generate(int count, int generation) {
        QQuickItem* button = item(QStringLiteral("scheduleGenerate"));
        // Zero rows is the failure value: the callers compare the result with the count they
        // expect.
        if (!button) return 0;
        harness.click(button);
        // With generation 2 only names that begin with scheduleRow-2- count, so rows left from
        // generation 1 cannot end the wait early.
        const QString prefix = QStringLiteral("scheduleRow-%1-").arg(generation);
        // The outcome of the wait is not looked at. The rows are counted again after settling, so
        // a timeout reaches the caller as a wrong number.
        QTest::qWaitFor([&] { return findItemsStartingWith(harness.window().contentItem(), prefix).size() == count; },
                        5000);
        harness.settle();
        return int(findItemsStartingWith(harness.window().contentItem(), prefix).size());
    }
    // Replaces a row's amount by keys, as typed.
    void typeAmount(int index, qint64 minor, Currency currency) {
        QQuickItem* input = findVisibleItem(row(index), QStringLiteral("amountInput"));
        // A failed ASSERT returns from this helper only, which is why it must be void; the calling
        // test is marked as failed but runs on.
        ASSERT_TRUE(input);
        harness.click(input);
        // Selecting everything and deleting it empties the field; otherwise the new digits would
        // be added to the old amount.
        harness.keySettled(Qt::Key_A, Qt::ControlModifier);
        harness.keySettled(Qt::Key_Backspace);
        // The formatted text has group separators that a person would not type: 300,000 is typed
        // as 300000.
        const QString typed = AmountInput::textFor(minor, currency).remove(u',');
        // The keys are sent to the window, which passes them to the item with focus, so the click
        // on the field has to come first.
        for (QChar ch : typed) QTest::keyClick(&harness.window(), ch.toLatin1());
        harness.settle();
    }
    // Every row shows its number and an amount.
    void expectRowsFilled(int count) {
        for (int i = 0; i < count; ++i) {
            QQuickItem* r = row(i);
            ASSERT_TRUE(r) << i;
            // Indexes start at zero and the shown numbers at one: row 0 shows "1".
            EXPECT_EQ(text(findVisibleItem(r, QStringLiteral("scheduleRowNumber"))), QString::number(i + 1));
            EXPECT_FALSE(text(findVisibleItem(r, QStringLiteral("amountInput"))).isEmpty()) << "row " << i;
        }
    }
    std::string warnings() const { return harness.warnings().join('\n').toStdString(); }
};

}  // namespace

// In the wizard: the rows made by the service are filled, and a typed amount moves the bar and the debt to send.
TEST(ScheduleRows, WizardRowsMadeByTheServiceShowTheirAmountsAndTypedKeysReachTheBarAndTheDebt) {
    ScheduleScreen s;
    auto* m = s.model<CreateDebtScreenModel>();
    // No router stands behind this screen, so the ways out of the wizard are callbacks that do
    // nothing.
    m->leave = [] {};
    m->openDebt = [](const Debt&) {};
    PublicUser soran;
    soran.id = 106;
    soran.name = QStringLiteral("Soran Ahmed");
    m->setInputs(soran, std::nullopt);
    m->pickType(QStringLiteral("installment"));
    // The earlier steps are filled through the controller; real clicks and keys are kept for the
    // schedule step.
    WizardController& w = *m->controller();
    w.setAmountText(QStringLiteral("1,200,000"));
    w.setTitle(QStringLiteral("Samsung A55"));
    w.setDownText(QStringLiteral("200,000"));
    w.goTo(WizardStep::dates);
    // 1,200,000 less 200,000 down leaves 1,000,000 for four installments, 250,000 each in an even
    // split.
    w.setCount(4);
    // Counted from today in Baghdad, so the date stays ahead of the calendar whenever the test
    // runs.
    w.setFirstDueDate(baghdadToday().addDays(5));
    testing_support::drainEvents();
    ASSERT_TRUE(s.load("DebtWizard/CreateDebtScreen.qml", m)) << s.warnings();

    ASSERT_EQ(s.generate(4, 1), 4) << s.warnings();
    s.expectRowsFilled(4);
    QQuickItem* bar = s.item(QStringLiteral("allocationStatus"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(text(bar), "Adds up exactly");
    // Read from the state and not written out, so the sums below hold for whatever split the
    // service returned.
    const qint64 first = m->state().schedule->at(0).amount;

    s.typeAmount(0, first + 50'000, Currency::iqd);
    // One row went up by 50,000 and the others stayed, so the rows now add up to 1,050,000 against
    // the 1,000,000 to spread.
    EXPECT_EQ(text(s.item(QStringLiteral("allocationStatus"))), "50,000 IQD too much");
    // toRequest() shows what would be sent from the present state; this test never presses send.
    EXPECT_EQ(m->state().toRequest().schedule->at(0).amount, first + 50'000);
    EXPECT_FALSE(m->buttonEnabled());
    // Taking the same 50,000 off the second row restores the total. The rows are now unequal, yet
    // the button comes back: the sum decides, not the even split.
    s.typeAmount(1, m->state().schedule->at(1).amount - 50'000, Currency::iqd);
    EXPECT_EQ(text(s.item(QStringLiteral("allocationStatus"))), "Adds up exactly");
    EXPECT_TRUE(m->buttonEnabled());

    // Recreated, the rows are made again from the service's even split.
    ASSERT_EQ(s.generate(4, 2), 4);
    s.expectRowsFilled(4);
    // Comparing the field with the state shows that the text typed into the first row did not
    // survive the new generation.
    EXPECT_EQ(text(findVisibleItem(s.row(0), QStringLiteral("amountInput"))),
              AmountInput::textFor(m->state().schedule->at(0).amount, Currency::iqd));
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.warnings();
}

// A new schedule for a debt: the same rows, and the request sent carries the amounts as typed.
TEST(ScheduleRows, RescheduleRowsTakeTypedAmountsIntoTheBarAndTheRequestSent) {
    ScheduleScreen s;
    auto* m = s.model<RescheduleScreenModel>();
    m->leave = [] {};
    const Debt laptop =
        testing_support::runTask(s.scope->container().read(debtsRepositoryProvider)->debt("dbt_demo_2"));
    m->setDebt(laptop);
    m->controller()->setFirstDueDate(baghdadToday().addDays(5));
    testing_support::drainEvents();
    ASSERT_TRUE(s.load("DebtWizard/RescheduleScreen.qml", m)) << s.warnings();
    const int count = int(m->state().count);

    ASSERT_EQ(s.generate(count, 1), count) << s.warnings();
    s.expectRowsFilled(count);
    const Currency currency = laptop.currency;
    // A copy, because typing changes the schedule in the state while the expected amounts are
    // worked out from the amounts as made.
    const QList<ScheduleItem> made = *m->state().schedule;
    const qint64 step = currency == Currency::iqd ? 1000 : 100;
    // The second row gives up one step further down and must still be above zero afterwards.
    ASSERT_GT(made[1].amount, step);
    // The wording for a matching total is taken from the fresh rows, so the later checks compare
    // against it without spelling it out.
    const QString exact = text(s.item(QStringLiteral("allocationStatus")));

    s.typeAmount(0, made[0].amount + step, currency);
    EXPECT_NE(text(s.item(QStringLiteral("allocationStatus"))), exact);
    EXPECT_FALSE(s.item(QStringLiteral("rescheduleSend"))->isEnabled());
    s.typeAmount(1, made[1].amount - step, currency);
    EXPECT_EQ(text(s.item(QStringLiteral("allocationStatus"))), exact);
    QQuickItem* send = s.item(QStringLiteral("rescheduleSend"));
    ASSERT_TRUE(send && send->isEnabled());
    s.harness.click(send);

    std::optional<nlohmann::ordered_json> body;
    // The click only starts the request, so the kept requests are searched until the POST turns
    // up. If several matched, the last one would be compared.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto& r : s.transport->requests())
                if (r.method == "POST" && r.rawPath == "/api/v1/debts/dbt_demo_2/change-requests") body = r.json();
            return body.has_value();
        },
        5000));
    ASSERT_EQ((*body)["schedule"].size(), size_t(count));
    // The body carries amounts as decimal strings, so the expected minor units go through Money to
    // get the same form.
    EXPECT_EQ((*body)["schedule"][0]["amount"], Money(made[0].amount + step, currency).toDecimalString().toStdString());
    EXPECT_EQ((*body)["schedule"][1]["amount"], Money(made[1].amount - step, currency).toDecimalString().toStdString());
    // Gives the screen time to handle the answer, so that warnings raised by it are still counted
    // in the check below.
    s.harness.settle();
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.warnings();
}
