// The creditor's receive-by-QR sheet (chips, checks, what it sends, where the server's maximum shows, a sheet
// closed mid-request), the payment code's page (status, time left, one check at a time, the brightness), and the
// payer's page (the refusals, the paid texts, one payment per page, the celebration mark).
#include "app/core/debts/application/celebrations.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/money/amount_input.h"
#include "app/core/money/amount_words.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/platform_services.h"
#include "app/features/debt_detail/presentation/payment_qr/pay_by_qr_screen.h"
#include "app/features/debt_detail/presentation/payment_qr/payment_qr_screen.h"
#include "app/features/debt_detail/presentation/payment_qr/receive_by_qr_sheet.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/app_timer.h"
#include "tests/app/features/debt_detail/detail_fixture.h"
#include "tests/support/run_command.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace debt_detail_test;
using testing_support::drainEvents;
using testing_support::runCommand;

namespace {

// Drives the models of the receive sheet, the code's page and the payer's page directly, without
// QML or a server. QrRepository returns scripted answers and counts the calls, RecordingBrightness
// counts raises and restores, and PaymentQrTest puts both into a signed-in container. A test sets
// the script, acts on a model, drains the events and then compares state, calls and route. The
// expected texts come from the English catalog through en(), so a change of wording does not break
// them. Tests in the Rules suites call plain functions and need no container.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// Takes minor units and formats them with the app's own display code, so expected sentences carry
// the same grouping and currency sign as the models' texts.
QString iqd(qint64 minor) { return Money(minor, Currency::iqd).display(AppLanguage::en); }

// Scripted repository for the three payment-code calls. A refusal or failure stays in force until
// the test clears it, so repeated calls fail alike. `paid`, inherited from the base, must be set
// before payByQr runs without a refusal.
class QrRepository : public DetailRepository {
public:
    struct Made {
        Money amount;
        // Empty when the sheet sent no discount, which is different from a discount of zero.
        std::optional<Money> discount;
    };
    QList<Made> made;
    std::optional<ApiException> makeRefusal;
    // While set, a create call stays open until the completer is completed, which lets a test look
    // at the sheet mid-request.
    std::optional<fw::Completer<bool>> makeGate;
    // GET /payment-qr/{id}: the answers in turn (the last repeats); while set, a failure instead.
    QList<PaymentQrCode> statuses;
    bool statusFails = false;
    std::optional<fw::Completer<bool>> statusGate;
    int statusCalls = 0;
    int payCalls = 0;
    std::optional<ApiException> payRefusal;

    QCoro::Task<PaymentQrCode> createPaymentQr(QString debtId, Money amount, std::optional<Money> discount) override {
        // Recorded before the gate and the refusal, so `made` lists attempts, including refused
        // ones and those still waiting.
        made.append({amount, discount});
        if (makeGate) {
            // The coroutine waits on its own copy, so clearing the member does not destroy the
            // object it is waiting on.
            fw::Completer<bool> g = *makeGate;
            co_await g.wait();
        }
        // Checked after the gate, so a test may still choose the outcome while the call is held.
        if (makeRefusal) throw *makeRefusal;
        PaymentQrCode code;
        code.id = QStringLiteral("pqr_1");
        code.url = QStringLiteral("kivora://pq/abc");
        // The amount and debt id are echoed from the request; status and expiry keep their
        // defaults.
        code.amount = amount;
        code.debt.id = debtId;
        co_return code;
    }
    QCoro::Task<PaymentQrCode> paymentQr(QString) override {
        // Counted before the gate, so a check that is still waiting already shows in statusCalls.
        ++statusCalls;
        if (statusGate) {
            fw::Completer<bool> g = *statusGate;
            co_await g.wait();
        }
        if (statusFails) throw ApiException(std::nullopt, QStringLiteral("NETWORK_ERROR"));
        // Picks by the number of calls so far, failed ones included, and stops at the last entry:
        // with one status the third call gives min(2, 0) = 0. With no statuses the index is -1,
        // and QList::value then returns a default code instead of reading out of range.
        PaymentQrCode out = statuses.value(std::min<int>(statusCalls - 1, int(statuses.size()) - 1));
        co_return out;
    }
    QCoro::Task<PaidByQr> payByQr(QString) override {
        ++payCalls;
        if (payRefusal) throw *payRefusal;
        PaidByQr out = *paid;
        co_return out;
    }
};

// Counts the calls in place of touching the device. QCoro tasks start running when called, so a
// count rises at the call itself, even if nobody awaits the task.
class RecordingBrightness : public BrightnessControl {
public:
    int raises = 0;
    int restores = 0;
    QCoro::Task<void> raise() override {
        ++raises;
        co_return;
    }
    QCoro::Task<void> restore() override {
        ++restores;
        co_return;
    }
};

// Fixture with typed handles on the fakes: the same shared objects go into the container, so a
// test can script and inspect what the models use.
struct PaymentQrTest : DetailFixture {
    std::shared_ptr<QrRepository> qr = std::make_shared<QrRepository>();
    std::shared_ptr<RecordingBrightness> brightness = std::make_shared<RecordingBrightness>();

    testing_support::TestSession session;

    void SetUp() override {
        // Set before the base SetUp runs, so that whatever it does with `repo` already meets this
        // fake.
        repo = qr;
        DetailFixture::SetUp();
        // The models' texts must come from the same language as en(), or each comparison with an
        // expected text would fail.
        testing_support::runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
        testing_support::runTask(prefs->setBool(QStringLiteral("onboarding_seen"), true));
        // Signed in, so the router's gates let the debt routes through.
        c = std::make_unique<fw::ProviderContainer>(session.with({
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(qr)),
            snapshotStoreProvider.overrideWithValue(snapshots),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
            brightnessControlProvider.overrideWithValue(std::shared_ptr<BrightnessControl>(brightness)),
        }));
        testing_support::TestSession::signIn(*c, testing_support::testUser(1));
    }

    // An IQD debt with id d1. The currency and the balance are set together, since the sheet's
    // checks and chips work on the remaining amount in the debt's own currency.
    Debt owed(qint64 remaining, DebtType type = DebtType::oneTime) {
        Debt d = demoDebt(QStringLiteral("d1"));
        d.type = type;
        d.currency = Currency::iqd;
        d.balance.remaining = Money(remaining, Currency::iqd);
        return d;
    }
    // Builds the model the way a view would, with the container set before anything is read. The
    // model borrows the container and must go before the fixture does.
    std::unique_ptr<ReceiveByQrSheetModel> sheet(const Debt& d) {
        auto m = std::make_unique<ReceiveByQrSheetModel>(d);
        m->setContainer(c.get());
        return m;
    }
    fw::Router& router() { return c->read(routerProvider)->router(); }
};

TEST_F(PaymentQrTest, ChipsFollowTheDebtAndAChipResetsTheDiscount) {
    struct Case {
        const char* name;
        Debt debt;
        QStringList chips;
    };
    // Half of 10,000 is 5,000, the same as the next installment below. One chip for that amount is
    // expected, with the installment's wording.
    Debt installments = owed(10000, DebtType::installment);
    InstallmentsSummary summary;
    NextInstallment next;
    next.remaining = Money(5000, Currency::iqd);
    summary.next = next;
    installments.installmentsSummary = summary;
    // With one minor unit left, half would round down to nothing, so only the chip for the whole
    // rest is expected; with nothing left there are no chips at all.
    const Case cases[] = {
        {"nothing left", owed(0), {}},
        {"one minor unit", owed(1), {en().receiptsTexts().receiveAllLeft()}},
        {"half", owed(10000), {en().receiptsTexts().receiveAllLeft(), en().receiptsTexts().receiveHalf(iqd(5000))}},
        {"half equals the installment",
         installments,
         {en().receiptsTexts().receiveAllLeft(), en().frameTexts().receiveNextInstallment(iqd(5000))}},
    };
    for (const Case& k : cases) {
        auto m = sheet(k.debt);
        EXPECT_EQ(m->chips(), k.chips) << k.name;
    }

    auto m = sheet(owed(10000));
    m->showDiscount();
    m->discount()->field()->setText(QStringLiteral("1,000"));
    // Index 1 is the second chip, half of 10,000. It fills in 5,000 and empties the discount typed
    // before, while the discount field itself stays open.
    m->use(1);
    EXPECT_EQ(m->amount()->field()->text(), AmountInput::textFor(5000, Currency::iqd));
    EXPECT_TRUE(m->discountShown());
    EXPECT_EQ(m->discount()->field()->text(), QString());
}

TEST_F(PaymentQrTest, TheHintIsolatesALatinNameSoAKurdishSentenceStaysRightToLeft) {
    const QString name = QStringLiteral("Aram Karim");
    Debt d = owed(10000);
    d.otherParty.name = name;
    EXPECT_EQ(sheet(d)->hint(), en().receiptsTexts().receiveByQrHint(isolate(name)));
    const auto ckb = lookupAppLocalizations(u"ckb");
    // Qt takes the direction from the first strong character. A bare Latin name ahead of the
    // Kurdish words makes the whole sentence left-to-right; an isolated name is skipped in that
    // search, so the Kurdish letters decide.
    EXPECT_FALSE(ckb->receiptsTexts().receiveByQrHint(name).isRightToLeft());
    EXPECT_TRUE(ckb->receiptsTexts().receiveByQrHint(isolate(name)).isRightToLeft());
}

TEST_F(PaymentQrTest, ChecksRunInOrderAndCloseWithDiscountFillsTheRest) {
    struct Case {
        const char* amount;
        std::optional<const char*> discount;  // none: hidden
        std::optional<QString> amountError;
        std::optional<QString> discountError;
    };
    // Each row is one outcome against 10,000 left. 8,000 with a discount of 3,000 makes 11,000,
    // and the error belongs to the discount because the amount alone would fit. A blank or zero
    // discount is accepted, while a blank or zero amount is not, each with its own message.
    const Case cases[] = {
        {"8,000", "3,000", std::nullopt, en().entriesTexts().discountTooMuch(iqd(10000))},
        {"8,000", "", std::nullopt, std::nullopt},
        {"8,000", "0", std::nullopt, std::nullopt},
        {"8,000", "1.5.5", std::nullopt, en().entriesTexts().amountInvalid()},
        {"", std::nullopt, en().frameTexts().validationRequired(), std::nullopt},
        {"1.2.3", std::nullopt, en().entriesTexts().amountInvalid(), std::nullopt},
        {"0", std::nullopt, en().wizardTexts().amountMustBePositive(), std::nullopt},
        {"12,000", std::nullopt, en().wizardTexts().amountTooHigh(iqd(10000)), std::nullopt},
    };
    for (const Case& k : cases) {
        auto m = sheet(owed(10000));
        m->amount()->field()->setText(QString::fromUtf8(k.amount));
        // No value leaves the field hidden, while an empty text shows it blank; the two are
        // separate cases.
        if (k.discount) {
            m->showDiscount();
            m->discount()->field()->setText(QString::fromUtf8(*k.discount));
        }
        EXPECT_EQ(m->amountError(), k.amountError) << k.amount;
        EXPECT_EQ(m->discountError(), k.discountError) << k.amount;
    }

    auto m = sheet(owed(10000));
    m->amount()->field()->setText(QStringLiteral("8,000"));
    EXPECT_FALSE(m->closeChipShown());
    m->showDiscount();
    // The chip needs an open discount field and something left over: 10,000 less 8,000 leaves
    // 2,000 to forgive.
    ASSERT_TRUE(m->closeChipShown());
    m->closeWithDiscount();
    // Parsed back to minor units, so the check does not depend on how the field groups its digits.
    EXPECT_EQ(AmountInput::parse(m->discount()->field()->text(), Currency::iqd), 2000);
    m->amount()->field()->setText(QStringLiteral("10,000"));
    // The amount now covers the whole debt, so no rest is left for a discount to close.
    EXPECT_FALSE(m->closeChipShown());

    // Nothing left: the amount starts at zero and asks for more.
    auto empty = sheet(owed(0));
    // The error appears once the sheet is submitted, and the failed check stops it before any
    // request is made.
    runCommand(empty->show());
    EXPECT_EQ(empty->amount()->field()->errorText(), en().wizardTexts().amountMustBePositive());
    EXPECT_TRUE(qr->made.isEmpty());
}

TEST_F(PaymentQrTest, ADiscountIsSentOnlyFromOneMinorUnit) {
    struct Case {
        const char* name;
        std::function<void(ReceiveByQrSheetModel&)> edit;
        // In minor units; empty means the request must carry no discount at all, not a zero.
        std::optional<qint64> discount;
    };
    const Case cases[] = {
        {"no discount", [](ReceiveByQrSheetModel&) {}, std::nullopt},
        {"blank", [](ReceiveByQrSheetModel& m) { m.showDiscount(); }, std::nullopt},
        {"zero",
         [](ReceiveByQrSheetModel& m) {
             m.showDiscount();
             m.discount()->field()->setText(QStringLiteral("0"));
         },
         std::nullopt},
        {"removed",
         [](ReceiveByQrSheetModel& m) {
             m.showDiscount();
             m.discount()->field()->setText(QStringLiteral("500"));
             // The 500 typed just before must not be sent once the field is removed.
             m.removeDiscount();
         },
         std::nullopt},
        {"two thousand",
         [](ReceiveByQrSheetModel& m) {
             m.showDiscount();
             m.discount()->field()->setText(QStringLiteral("2,000"));
         },
         2000},
    };
    for (const Case& k : cases) {
        // The cases share one repository, so the record is emptied for the size check to count
        // this case alone.
        qr->made.clear();
        auto m = sheet(owed(10000));
        m->amount()->field()->setText(QStringLiteral("8,000"));
        k.edit(*m);
        runCommand(m->show());
        ASSERT_EQ(qr->made.size(), 1) << k.name;
        EXPECT_EQ(qr->made[0].amount, Money(8000, Currency::iqd)) << k.name;
        // Reduces the optional Money to its minor units, so "none" and a number can be compared in
        // one step.
        EXPECT_EQ(qr->made[0].discount ? std::optional(qr->made[0].discount->amount) : std::nullopt, k.discount)
            << k.name;
    }
}

TEST_F(PaymentQrTest, TheServersMaximumShowsUnderTheDiscountWhileItShowsElseUnderTheAmount) {
    // 8,000 passes the sheet's own check against 10,000, so the error and its limit of 9,000 can
    // only come from this answer.
    qr->makeRefusal = ApiException(422, QStringLiteral("AMOUNT_EXCEEDS_REMAINING"), QStringLiteral("Too much"), {},
                                   {{"max", {{"amount", 9000}, {"currency", "IQD"}}}});
    auto m = sheet(owed(10000));
    m->amount()->field()->setText(QStringLiteral("8,000"));
    m->showDiscount();
    runCommand(m->show());
    EXPECT_EQ(m->discount()->field()->errorText(), en().wizardTexts().amountTooHigh(iqd(9000)));
    EXPECT_EQ(m->amount()->field()->errorText(), QString());
    EXPECT_FALSE(m->busy());
    // Hiding the discount moves the message instead of dropping it, since otherwise the reason for
    // the refusal would vanish with the field.
    m->removeDiscount();
    EXPECT_EQ(m->amount()->field()->errorText(), en().wizardTexts().amountTooHigh(iqd(9000)));
    // The sheet's copy of the debt stays: the same chips and help.
    EXPECT_EQ(m->chips().size(), 2);

    // Another refusal is a toast.
    qr->makeRefusal = ApiException(409, QStringLiteral("DEBT_READ_ONLY"), QStringLiteral("Closed"));
    runCommand(m->show());
    drainEvents();
    EXPECT_EQ(sheets->lastToast(), QStringLiteral("Closed"));
}

TEST_F(PaymentQrTest, ACodeOpensItsPageAndASheetClosedMidRequestShowsNothing) {
    router().go(QStringLiteral("/home"));
    drainEvents();
    {
        auto m = sheet(owed(10000));
        QSignalSpy closed(m.get(), &ReceiveByQrSheetModel::closeRequested);
        runCommand(m->show());
        drainEvents();
        // Success both asks the view to close the sheet and opens the code's page, and the close
        // request must come exactly once.
        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(router().currentLocation(), QStringLiteral("/payment-qr/pqr_1"));
    }
    // Back to a known place, so that an unwanted navigation in the second half would show.
    router().go(QStringLiteral("/home"));
    drainEvents();
    qr->makeGate.emplace();
    auto m = sheet(owed(10000));
    QSignalSpy closed(m.get(), &ReceiveByQrSheetModel::closeRequested);
    // Kept while it runs, as QML keeps the call it starts.
    QCoro::QmlTask running = m->show();
    drainEvents();
    EXPECT_TRUE(m->busy());
    // Tells the model its sheet is gone while the request is held. The answer released next must
    // neither ask for another close nor open the code's page.
    m->markClosed();
    qr->makeGate->complete(true);
    drainEvents();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/home"));
}

TEST(PaymentQrRules, TimeLeftAndShownStatusAtTheirBoundaries) {
    using std::chrono::seconds;
    // Minutes do not roll over into hours, so 65 minutes read 65:00, and a time already past stays
    // at 00:00 instead of going negative.
    const struct {
        seconds left;
        const char* text;
    } times[] = {{seconds(4 * 60 + 59), "04:59"},
                 {seconds(65 * 60), "65:00"},
                 {seconds(9), "00:09"},
                 {seconds(0), "00:00"},
                 {seconds(-5), "00:00"}};
    for (const auto& t : times) EXPECT_EQ(paymentQrTimeLeft(t.left), isolateLtr(QString::fromLatin1(t.text)));
    // Shaped inside its sentence, the digits follow the setting; the time stays one left-to-right run.
    EXPECT_EQ(displayDigits(en().receiptsTexts().paymentQrTimeLeft(paymentQrTimeLeft(seconds(9))), Numerals::eastern),
              en().receiptsTexts().paymentQrTimeLeft(isolateLtr(QStringLiteral("\u0660\u0660:\u0660\u0669"))));

    // A fixed instant keeps the boundary exact: one second before the expiry the code still waits,
    // and at the expiry itself it has expired.
    const fw::Instant now = fw::Instant::fromMillis(1'767'225'600'000);
    PaymentQrCode code;
    code.expiresAt = now + seconds(1);
    EXPECT_EQ(shownPaymentQrStatus(code, now), PaymentQrStatus::waiting);
    code.expiresAt = now;
    EXPECT_EQ(shownPaymentQrStatus(code, now), PaymentQrStatus::expired);
    // A payment outranks the clock: the expiry has been reached here, yet the code shows as used.
    code.status = PaymentQrStatus::used;
    EXPECT_EQ(shownPaymentQrStatus(code, now), PaymentQrStatus::used);
}

TEST(PaymentQrRules, AnAmountsFieldTextReadsBackWithEasternDigits) {
    const Numerals before = DisplayDigits::current;
    // The digit setting is global to the process, so the old value is put back at the end;
    // otherwise later tests would format with eastern digits.
    DisplayDigits::current = Numerals::eastern;
    // The values cover a single unit, grouped thousands and decimals: 5 cents needs a leading zero
    // after the point, and 1,000,050 cents has both grouping and a fraction.
    for (const auto& [minor, currency] :
         {std::pair{qint64(1), Currency::iqd}, std::pair{qint64(10'000), Currency::iqd},
          std::pair{qint64(123'456'789), Currency::iqd}, std::pair{qint64(5), Currency::usd},
          std::pair{qint64(1'000'050), Currency::usd}})
        EXPECT_EQ(AmountInput::parse(AmountInput::textFor(minor, currency), currency), minor) << minor;
    DisplayDigits::current = before;
}

TEST_F(PaymentQrTest, OneCheckAtATimeWhicheverTimerAsksAndAUsedCodeRestoresOnce) {
    fw::ManualClock clock;
    PaymentQrCode code;
    code.id = QStringLiteral("pqr_1");
    code.url = QStringLiteral("kivora://pq/abc");
    code.amount = Money(8000, Currency::iqd);
    code.debt.id = QStringLiteral("d1");
    // Three seconds put the expiry between the first status tick at two seconds and the second at
    // four, so the test covers a check on either side of it.
    code.expiresAt = clock.now() + std::chrono::seconds(3);
    PaymentQrCode used = code;
    used.status = PaymentQrStatus::used;
    used.entryId = QStringLiteral("e9");
    // A different address in the answer shows whether the page keeps the one it opened with;
    // replacing it would redraw the code on screen.
    used.url = QStringLiteral("changed");

    auto m = std::make_unique<PaymentQrScreenModel>();
    m->setContainer(c.get());
    m->open(code);
    drainEvents();
    EXPECT_EQ(brightness->raises, 1);
    EXPECT_EQ(qr->statusCalls, 0);  // the first check waits for the first status tick

    // A slow answer: neither timer starts another one.
    qr->statusGate.emplace();
    qr->statuses = {code};
    clock.advance(std::chrono::milliseconds(2000));
    drainEvents();
    EXPECT_EQ(qr->statusCalls, 1);
    EXPECT_TRUE(m->checking());
    clock.advance(std::chrono::milliseconds(2000));  // past the countdown: both ask, none while one runs
    drainEvents();
    EXPECT_EQ(qr->statusCalls, 1);
    // The countdown alone turns the page to expired, while the only check made is still
    // unanswered.
    EXPECT_EQ(m->status(), PaymentQrScreenModel::Expired);
    qr->statusGate.reset();

    // Failures are silent and polling goes on past the countdown.
    qr->statusFails = true;
    qr->statusGate->complete(true);
    drainEvents();
    clock.advance(std::chrono::milliseconds(1000));
    drainEvents();
    // A lower bound, because either timer may have asked and the exact number is not part of the
    // rule.
    EXPECT_GE(qr->statusCalls, 2);
    EXPECT_TRUE(sheets->toasts.isEmpty());
    EXPECT_TRUE(m->timersRunning());

    qr->statusFails = false;
    // The counter is well past one by now, but the single entry repeats, so the next check
    // receives it.
    qr->statuses = {used};
    clock.advance(std::chrono::milliseconds(1000));
    drainEvents();
    EXPECT_EQ(m->status(), PaymentQrScreenModel::Used);
    // The receipt comes from the entry id that arrived with the used status; the code as first
    // opened had none.
    EXPECT_TRUE(m->hasReceipt());
    EXPECT_FALSE(m->timersRunning());
    EXPECT_EQ(m->url(), QStringLiteral("kivora://pq/abc"));
    EXPECT_EQ(brightness->restores, 1);
    // Six more seconds would cover several ticks, so an unchanged count shows that polling ended
    // with the payment.
    const int calls = qr->statusCalls;
    clock.advance(std::chrono::milliseconds(6000));
    drainEvents();
    EXPECT_EQ(qr->statusCalls, calls);

    // Leaving restores again, however the page goes.
    m.reset();
    drainEvents();
    EXPECT_EQ(brightness->restores, 2);
}

TEST_F(PaymentQrTest, LeavingWhileWaitingRestoresAfterTheRaiseAndAsksNoMore) {
    fw::ManualClock clock;
    PaymentQrCode code;
    code.id = QStringLiteral("pqr_2");
    code.amount = Money(8000, Currency::iqd);
    // Five minutes keeps the expiry out of this test; the clock moves on by ten seconds only.
    code.expiresAt = clock.now() + std::chrono::minutes(5);
    auto m = std::make_unique<PaymentQrScreenModel>();
    m->setContainer(c.get());
    m->open(code);
    EXPECT_EQ(m->url(), QString());  // no address: the card stays empty
    // The page goes before any events are drained, so the brightness must come back even when
    // leaving follows the opening at once.
    m.reset();
    drainEvents();
    EXPECT_EQ(brightness->raises, 1);
    EXPECT_EQ(brightness->restores, 1);
    // Ten seconds would be several status ticks; no calls means the timers ended with the model.
    clock.advance(std::chrono::seconds(10));
    drainEvents();
    EXPECT_EQ(qr->statusCalls, 0);
}

// Builds a payment answer for debt d7 with an entry of 10,000. An empty paidAmount leaves that
// field unset, a discount of 0 means none, and the remaining balance follows the status: 0 when
// settled, otherwise 4,000.
PaidByQr paidOf(DebtStatus status, std::optional<qint64> paidAmount, qint64 discount) {
    PaidByQr p;
    p.entry.id = QStringLiteral("e5");
    p.entry.amount = Money(10000, Currency::iqd);
    if (paidAmount) p.entry.paidAmount = Money(*paidAmount, Currency::iqd);
    if (discount > 0) p.entry.discountAmount = Money(discount, Currency::iqd);
    p.entry.toUser.name = QStringLiteral("Aram Karim");
    p.debt = demoDebt(QStringLiteral("d7"));
    p.debt.title = QStringLiteral("Car repair");
    p.debt.status = status;
    p.debt.balance.remaining = Money(status == DebtStatus::settled ? 0 : 4000, Currency::iqd);
    return p;
}

TEST(PayByQrRules, FourRefusalsAreMessagesAndEverythingElseIsTheErrorState) {
    const struct {
        const char* code;
        QString title;
        QString message;
    } known[] = {
        {"PAYMENT_QR_NOT_FOR_YOU", en().receiptsTexts().paymentQrNotForYou(),
         en().receiptsTexts().paymentQrNothingRecorded()},
        {"PAYMENT_QR_EXPIRED", en().receiptsTexts().paymentQrExpiredTitle(), en().receiptsTexts().paymentQrAskNew()},
        {"PAYMENT_QR_USED", en().receiptsTexts().paymentQrUsedTitle(), en().receiptsTexts().paymentQrNothingRecorded()},
        {"PAYMENT_QR_NOT_FOUND", en().receiptsTexts().scanNotKivora(), en().receiptsTexts().paymentQrNothingRecorded()},
    };
    // Each code is thrown with the same HTTP status, 403, so the text chosen can depend only on
    // the code.
    for (const auto& k : known) {
        const PayFailureView v =
            payFailureView(std::make_exception_ptr(ApiException(403, QString::fromLatin1(k.code))), en());
        EXPECT_TRUE(v.known) << k.code;
        EXPECT_EQ(v.title, k.title) << k.code;
        EXPECT_EQ(v.message, k.message) << k.code;
    }
    const PayFailureView offline =
        payFailureView(std::make_exception_ptr(ApiException(std::nullopt, QStringLiteral("NETWORK_ERROR"))), en());
    // An error without an HTTP status and with the network code shows the offline title; it is not
    // one of the refusals that have their own message.
    EXPECT_FALSE(offline.known);
    EXPECT_TRUE(offline.offline);
    EXPECT_EQ(offline.title, en().frameTexts().errorOfflineTitle());
    EXPECT_FALSE(payFailureView(std::make_exception_ptr(std::runtime_error("x")), en()).known);
    // A code's text thrown as something else is not a refusal.
    EXPECT_FALSE(payFailureView(std::make_exception_ptr(std::runtime_error("PAYMENT_QR_USED")), en()).known);
}

TEST(PayByQrRules, PaidTextsFollowTheEntryAndTheDebt) {
    const auto en_ = AppLanguage::en;
    // The entry says 10,000 but 6,000 was paid, and the headline must name the paid amount.
    const PaidByQrContent cleared = paidByQrContent(paidOf(DebtStatus::settled, 6000, 0), en(), en_);
    EXPECT_EQ(cleared.headline, en().receiptsTexts().paidByQrTitle(spokenMoney(en(), Money(6000, Currency::iqd), en_)));
    EXPECT_TRUE(cleared.settled);
    EXPECT_EQ(cleared.balanceLine, en().receiptsTexts().paidByQrPaidOff());
    EXPECT_EQ(cleared.discountLine, QString());
    EXPECT_EQ(cleared.to, en().frameTexts().paidByQrTo(QStringLiteral("Aram Karim")));
    EXPECT_EQ(cleared.debtTitle, isolate(QStringLiteral("Car repair")));

    // Without a paid amount the headline falls back to the entry's 10,000, and the open debt names
    // the 4,000 left in place of the paid-off line.
    const PaidByQrContent part = paidByQrContent(paidOf(DebtStatus::active, std::nullopt, 1500), en(), en_);
    EXPECT_EQ(part.headline, en().receiptsTexts().paidByQrTitle(spokenMoney(en(), Money(10000, Currency::iqd), en_)));
    EXPECT_FALSE(part.settled);
    EXPECT_EQ(part.balanceLine, en().frameTexts().paidByQrLeft(spokenMoney(en(), Money(4000, Currency::iqd), en_)));
    EXPECT_EQ(part.discountLine, en().reportsTexts().discountLine(isolateLtr(iqd(1500))));
}

TEST_F(PaymentQrTest, APagePaysOnceAndMarksOnlyAClearedDebtAfterItsFrame) {
    qr->paid = paidOf(DebtStatus::settled, 6000, 0);
    // The outcome is tied to this object. Each later payment in the test uses a new one, since a
    // page that already has an outcome does not pay again.
    QObject page;
    auto first = std::make_unique<PayByQrScreenModel>();
    first->setContainer(c.get());
    first->attachTo(&page, QStringLiteral("tok"));
    drainEvents();
    EXPECT_EQ(first->appearance(), PayByQrScreenModel::Paid);
    // A second view of the same page shows the outcome and never pays again.
    first.reset();
    auto again = std::make_unique<PayByQrScreenModel>();
    again->setContainer(c.get());
    again->attachTo(&page, QStringLiteral("tok"));
    drainEvents();
    EXPECT_EQ(qr->payCalls, 1);
    EXPECT_EQ(again->appearance(), PayByQrScreenModel::Paid);
    // Being paid does not mark the debt by itself; the mark comes with the explicit call, which
    // the view makes once its frame is shown.
    EXPECT_TRUE(c->read(celebratedDebtsProvider).isEmpty());
    again->markCelebrated();
    EXPECT_EQ(c->read(celebratedDebtsProvider), QStringList{"d7"});

    // A partial payment is no celebration.
    qr->paid = paidOf(DebtStatus::active, 6000, 0);
    QObject other;
    auto partial = std::make_unique<PayByQrScreenModel>();
    partial->setContainer(c.get());
    partial->attachTo(&other, QStringLiteral("tok2"));
    drainEvents();
    partial->markCelebrated();
    EXPECT_EQ(c->read(celebratedDebtsProvider), QStringList{"d7"});

    // A refusal: no retry for a known one, "Try again" pays again for another.
    qr->payRefusal = ApiException(std::nullopt, QStringLiteral("NETWORK_ERROR"));
    QObject third;
    auto failed = std::make_unique<PayByQrScreenModel>();
    failed->setContainer(c.get());
    failed->attachTo(&third, QStringLiteral("tok3"));
    drainEvents();
    EXPECT_EQ(failed->appearance(), PayByQrScreenModel::Failed);
    EXPECT_FALSE(failed->failureKnown());
    // With the refusal cleared, the next call returns the partial payment still held in `paid`.
    qr->payRefusal.reset();
    // An explicit pay() starts a new attempt on the same page, which attaching again would not do
    // after a success.
    failed->pay();
    drainEvents();
    EXPECT_EQ(failed->appearance(), PayByQrScreenModel::Paid);
}

TEST_F(PaymentQrTest, CloseGoesBackWhenItCanElseHome) {
    router().go(QStringLiteral("/home"));
    drainEvents();
    // A push keeps /home underneath, so closing has a page to return to.
    router().push(QStringLiteral("/pq/abc"));
    drainEvents();
    // Never attached to a page, so nothing is paid here; close() needs only the container's
    // router.
    auto m = std::make_unique<PayByQrScreenModel>();
    m->setContainer(c.get());
    m->close();
    drainEvents();
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/home"));
    // go() replaces the stack, which leaves nothing to go back to, so closing must take the other
    // branch and open /home itself.
    router().go(QStringLiteral("/pq/abc"));
    drainEvents();
    m->close();
    drainEvents();
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/home"));
}

}  // namespace
