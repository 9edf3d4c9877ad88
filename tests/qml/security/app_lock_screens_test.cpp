// The lock screen, the PIN flow, the settings screen and the "Lock after" sheet under real clicks, over the real
// lock on a manual clock.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/features/security/presentation/app_lock_settings_screen.h"
#include "app/features/security/presentation/pin_flow_screen.h"
#include "framework/platform/app_timer.h"
#include "tests/support/qml/fixtures/security_fixtures.h"
#include "tests/support/qml/qml_harness.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;
using namespace std::chrono_literals;
using testing_support::runTask;

namespace {

// Drives the lock screen, PIN flow, lock settings and timeout sheet through pad clicks and key
// presses, and checks both the QML on show and the lock behind it. A test builds a fixture with an
// optional stored PIN record, makes the model from the fixture's scope, and loads the QML file
// with that model. Input travels from item to model to lock, and the results are read back as item
// properties, Central Kurdish catalog texts and lock state. The model and the test read the same
// scope, so a change made directly on the lock must also reach the screen.
const AppLocalizations& ckb() {
    static const auto catalog = lookupAppLocalizations(u"ckb");
    return *catalog;
}

// Member order matters: the context points at owner and at the harness's engine, and the scope is
// built from the context. Members are destroyed in reverse, so the scope goes before the engine
// and the clock outlives them both. The context's 800 matches the window width.
struct ScreenTest {
    fw::ManualClock clock;
    QObject owner;
    QmlHarness harness{QSize(800, 700)};
    FixtureContext context{"ckb", false, 800, &owner, &harness.engine()};
    SecurityScope s;
    // Set by load, and searched by item, press and text, so load has to come first.
    QQuickItem* root = nullptr;

    ScreenTest(std::optional<LockRecordSpec> record, bool biometrics = false, QVariantMap prefs = {})
        : s(securityScope(context, std::move(record), biometrics, std::move(prefs))) {}

    std::shared_ptr<AppLock> lock() { return s.scope->container().read(appLockProvider.notifier()); }
    // Returns a copy, so a test calls it again after an action rather than keeping an earlier
    // result.
    AppLockState state() { return s.scope->container().read(appLockProvider); }
    // Takes a file name inside Security/ and hands the model to QML as the "model" property. A
    // failed load comes back as null, which the tests assert on, mostly printing the harness
    // warnings.
    QQuickItem* load(const char* file, QObject* model) {
        root = harness.load(kivoraQml(QStringLiteral("Security/") + QLatin1String(file)),
                            {{"model", QVariant::fromValue(model)}});
        frame();
        return root;
    }
    // Settles and renders a frame, so the columns' positions are laid out before a click aims at them.
    void frame() {
        harness.settle();
        harness.grab();
    }
    QQuickItem* item(const QString& name) { return findItem(root, name); }
    // Clicks pad keys, waiting for each background check.
    template <typename M>
    void press(M* model, const QString& digits) {
        // Digits are ASCII whatever numerals the pad shows: '5' looks up "padKey5". A disabled key
        // is still found and clicked, which lets a test show that it does nothing. The assertion
        // leaves only this helper, so the calling test carries on after a missing key.
        for (QChar d : digits) {
            frame();
            QQuickItem* key = item(QStringLiteral("padKey") + d);
            ASSERT_NE(key, nullptr);
            harness.click(key);
            // The digit that completes a PIN starts a check. Waiting here means the next digit, or
            // the caller's next expectation, meets its outcome.
            settleUntil([model] { return !model->busy(); });
            harness.settle();
        }
    }
    // The item must exist, as the lookup is used without a null check.
    QString text(const char* name) { return item(QString::fromLatin1(name))->property("text").toString(); }
};

}  // namespace

// Five wrong PINs lead to a 30 s wait: 111111, 222222, 333333 twice, then 444444. The messages
// count 4, 3, 2, 1 tries left before the wait text replaces them.
TEST(LockScreenTest, WrongPinsCountDownToAWaitThatFollowsTheClock) {
    ScreenTest t(LockRecordSpec{QStringLiteral("135790")});
    auto* model = securityModel<LockScreenModel>(t.s.scope, t.context);
    ASSERT_NE(t.load("LockScreen.qml", model), nullptr) << t.harness.warnings().join("\n").toStdString();
    ASSERT_TRUE(t.state().locked);
    auto* dots = t.item("pinDots");
    // The stored PIN has six digits, so the lock screen shows six dots from the start and knows
    // when an entry is complete.
    EXPECT_EQ(dots->property("total").toInt(), 6);

    t.press(model, "11111");
    EXPECT_EQ(model->entered(), 5);  // not submitted before the sixth
    EXPECT_EQ(t.state().failures, 0);
    t.press(model, "1");
    EXPECT_EQ(model->entered(), 0);
    EXPECT_EQ(t.text("lockMessage"), ckb().accountsTexts().pinWrong(4));
    EXPECT_TRUE(dots->property("error").toBool());
    t.press(model, "2");
    EXPECT_EQ(t.text("lockMessage"), QString());  // a new digit clears the message
    // Completes 222222 together with the 2 typed above, making the second wrong PIN.
    t.press(model, "22222");
    // The check comes before the press: 3 left, type 333333, 2 left, type it again, 1 left. The
    // last pass types nothing, so the fifth failure is left for the step below.
    for (int left : {3, 2, 1}) {
        EXPECT_EQ(t.text("lockMessage"), ckb().accountsTexts().pinWrong(left));
        if (left > 1) t.press(model, "333333");
    }
    EXPECT_EQ(ckb().accountsTexts().pinWrong(1), t.text("lockMessage"));  // the one-try form

    t.press(model, "444444");
    EXPECT_EQ(t.text("lockMessage"), ckb().accountsTexts().pinWait("0:30"));
    EXPECT_FALSE(t.item("padKey5")->isEnabled());
    t.press(model, "5");
    EXPECT_EQ(model->entered(), 0);  // the pad takes nothing during the wait
    t.clock.advance(1s);
    t.harness.settle();
    EXPECT_EQ(t.text("lockMessage"), ckb().accountsTexts().pinWait("0:29"));
    // With the second already advanced this makes 31 s, past the 30 s wait.
    t.clock.advance(30s);  // a second past the end (at the end itself it still shows 0:00)
    t.harness.settle();
    EXPECT_EQ(t.text("lockMessage"), QString());
    EXPECT_FALSE(dots->property("error").toBool());
    EXPECT_TRUE(t.item("padKey5")->isEnabled());

    // Earlier failures don't stop the right PIN once the wait is over.
    t.press(model, "135790");
    EXPECT_FALSE(t.state().locked);
    EXPECT_TRUE(t.harness.warnings().isEmpty()) << t.harness.warnings().join("\n").toStdString();
}

TEST(LockScreenTest, TheBiometricKeyWorksDuringAWaitAndPromptsOnEachRelock) {
    // The record starts with biometrics on and five failures already counted.
    ScreenTest t(LockRecordSpec{QStringLiteral("2580"), true, 5}, true);
    // A wait running at start shows at once.
    t.lock();
    auto* model = securityModel<LockScreenModel>(t.s.scope, t.context);
    runTask(t.lock()->verify("0000"));  // now 6 wrong: a 60 s wait
    // Set before loading, because the screen prompts by itself and a passing prompt would unlock
    // it before the wait could be checked.
    t.s.biometrics->passes = false;
    ASSERT_NE(t.load("LockScreen.qml", model), nullptr);
    // The automatic prompt comes after a frame, not during the load, so the test has to wait for
    // it.
    settleUntil([&] { return t.s.biometrics->prompts > 0; });
    EXPECT_EQ(t.s.biometrics->prompts, 1);  // after the first frame, the app being locked
    EXPECT_TRUE(model->waiting());
    const int before = t.s.biometrics->prompts;
    auto* key = t.item("lockBiometric");
    ASSERT_NE(key, nullptr);
    t.harness.click(key);
    t.harness.settle();
    EXPECT_EQ(t.s.biometrics->prompts, before + 1);
    EXPECT_TRUE(t.state().locked);  // cancelled: nothing shown, still locked

    t.s.biometrics->passes = true;
    t.harness.click(key);
    t.harness.settle();
    EXPECT_FALSE(t.state().locked);
    // A biometric unlock also clears the running wait, which is why the pad accepts digits again
    // below.
    EXPECT_FALSE(t.state().waitUntil);

    // Relocked after the forgot view was opened and two digits typed: the PIN view again, empty, and a prompt.
    t.press(model, "25");
    t.harness.click(t.item("lockForgot"));
    t.harness.settle();
    EXPECT_TRUE(model->forgotShown());
    // Counted before relocking, so that exactly one new prompt can be attributed to the relock.
    const int prompts = t.s.biometrics->prompts;
    t.s.biometrics->passes = false;
    // The order matters: time away is measured between backgrounding and resuming. 61 s is just
    // over the one minute that the settings test finds when no timeout has been chosen.
    t.lock()->backgrounded();
    t.clock.advance(61s);
    t.lock()->resumed();
    t.harness.settle();
    EXPECT_TRUE(t.state().locked);
    EXPECT_FALSE(model->forgotShown());
    EXPECT_EQ(model->entered(), 0);
    settleUntil([&] { return t.s.biometrics->prompts > prompts; });  // after the next frame
    EXPECT_EQ(t.s.biometrics->prompts, prompts + 1);
    EXPECT_TRUE(t.harness.warnings().isEmpty()) << t.harness.warnings().join("\n").toStdString();
}

// The key shows an Arabic-Indic digit but keeps an ASCII spoken label. Unlocking with the stored
// "1234" shows that ASCII digits reach the check too.
TEST(LockScreenTest, ArabicIndicKeysPassAsciiDigits) {
    ScreenTest t(LockRecordSpec{QStringLiteral("1234")}, false, {{kNumeralsPrefKey, QStringLiteral("eastern")}});
    auto* model = securityModel<LockScreenModel>(t.s.scope, t.context);
    ASSERT_NE(t.load("LockScreen.qml", model), nullptr);
    EXPECT_EQ(t.item("padKey1")->property("label").toString(), QString::fromUtf8("١"));
    EXPECT_EQ(t.item("padKey1")->property("spokenLabel").toString(), "1");
    t.press(model, "1234");
    EXPECT_FALSE(t.state().locked);
}

TEST(PinFlowTest, SetupContinuesFromFourDigitsAndAMismatchStartsOver) {
    ScreenTest t(std::nullopt);
    auto* model = securityModel<PinFlowModel>(t.s.scope, t.context);
    // The mode is chosen before loading, so the screen's first title already belongs to it.
    model->setModeName("setup");
    ASSERT_NE(t.load("PinFlowScreen.qml", model), nullptr) << t.harness.warnings().join("\n").toStdString();
    auto* dots = t.item("pinDots");
    auto* next = t.item("pinFlowContinue");
    EXPECT_EQ(t.text("pinFlowTitle"), ckb().accountsTexts().pinChooseTitle());
    t.press(model, "258");
    EXPECT_FALSE(next->isEnabled());
    // While choosing, there are at least four dots and more only as digits need them: 3 or 4
    // digits show 4, 6 digits show 6.
    EXPECT_EQ(dots->property("total").toInt(), 4);
    t.press(model, "0");
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(dots->property("total").toInt(), 4);
    t.press(model, "96");
    EXPECT_EQ(dots->property("total").toInt(), 6);
    t.press(model, "7");  // a seventh digit is ignored
    EXPECT_EQ(model->entered(), 6);
    // Two deletions take 258096 back to 2580, the PIN to be confirmed.
    t.harness.click(t.item("padDelete"));
    t.harness.click(t.item("padDelete"));
    t.harness.settle();
    EXPECT_EQ(dots->property("total").toInt(), 4);

    t.harness.click(next);
    t.harness.settle();
    EXPECT_EQ(t.text("pinFlowTitle"), ckb().accountsTexts().pinConfirmTitle());
    // The confirm step knows the chosen length, so it shows that many dots and checks on the last
    // digit without Continue. Here 2581 fails against 2580.
    EXPECT_EQ(dots->property("total").toInt(), 4);
    t.press(model, "2581");  // the fourth digit checks at once
    EXPECT_EQ(t.text("pinFlowTitle"), ckb().accountsTexts().pinChooseTitle());
    EXPECT_EQ(t.text("pinFlowError"), ckb().accountsTexts().pinMismatch());
    EXPECT_EQ(model->entered(), 0);
    EXPECT_FALSE(t.state().enabled);

    // Without biometrics a matching PIN turns the lock on at once and the flow ends.
    QSignalSpy finished(model, &PinFlowModel::finished);
    t.press(model, "13579");
    // Five digits could still grow to six, so choosing needs Continue. The second entry ends by
    // itself at the fifth digit.
    t.harness.click(next);
    t.harness.settle();
    t.press(model, "13579");
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(t.state().enabled);
    EXPECT_FALSE(t.state().locked);
    EXPECT_EQ(t.state().pinLength, 5);
    EXPECT_FALSE(t.state().biometric);
}

TEST(PinFlowTest, TheKeyboardTypesDeletesAndContinuesAndThePadStaysPutBetweenSteps) {
    ScreenTest t(std::nullopt);
    auto* model = securityModel<PinFlowModel>(t.s.scope, t.context);
    model->setModeName("setup");
    ASSERT_NE(t.load("PinFlowScreen.qml", model), nullptr) << t.harness.warnings().join("\n").toStdString();
    // Key presses need an active window, unlike the pad clicks in the other tests.
    t.harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.harness.window()));
    auto* pad = t.item("pinFlowPad");
    auto* next = t.item("pinFlowContinue");
    ASSERT_TRUE(pad && next);
    // The keyboard's counterpart of press: it waits out a check and renders a frame after each
    // key.
    const auto type = [&](std::initializer_list<Qt::Key> keys) {
        for (Qt::Key k : keys) {
            t.harness.key(k);
            settleUntil([model] { return !model->busy(); });
            t.frame();
        }
    };
    // Taken in scene coordinates before any input, to be compared with the pad's place in the
    // confirm step.
    const double padTop = pad->mapToScene(QPointF(0, 0)).y();

    type({Qt::Key_2, Qt::Key_5, Qt::Key_8});
    EXPECT_EQ(model->entered(), 3);
    EXPECT_FALSE(next->property("hasAction").toBool());  // off, and drawn so
    // Return with three digits must not continue, so the title stays on the choose step.
    type({Qt::Key_Return});
    EXPECT_EQ(t.text("pinFlowTitle"), ckb().accountsTexts().pinChooseTitle());
    // Backspace leaves 25, and 8 and 0 then make 2580.
    type({Qt::Key_Backspace});
    EXPECT_EQ(model->entered(), 2);
    type({Qt::Key_8, Qt::Key_0});
    EXPECT_TRUE(next->property("hasAction").toBool());
    type({Qt::Key_Return});
    EXPECT_EQ(t.text("pinFlowTitle"), ckb().accountsTexts().pinConfirmTitle());
    EXPECT_DOUBLE_EQ(pad->mapToScene(QPointF(0, 0)).y(), padTop);

    QSignalSpy finished(model, &PinFlowModel::finished);
    type({Qt::Key_2, Qt::Key_5, Qt::Key_8, Qt::Key_0});
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(t.state().enabled);
    EXPECT_TRUE(t.harness.warnings().isEmpty()) << t.harness.warnings().join("\n").toStdString();
}

TEST(LockScreenTest, TheKeyboardsDigitsUnlock) {
    ScreenTest t(LockRecordSpec{QStringLiteral("1234")});
    auto* model = securityModel<LockScreenModel>(t.s.scope, t.context);
    ASSERT_NE(t.load("LockScreen.qml", model), nullptr) << t.harness.warnings().join("\n").toStdString();
    t.harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.harness.window()));
    // The 9 is deleted before a fourth digit arrives, so the only complete entry is 1234 and no
    // failure is counted.
    for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_9, Qt::Key_Backspace, Qt::Key_3, Qt::Key_4}) {
        t.harness.key(k);
        settleUntil([model] { return !model->busy(); });
        t.frame();
    }
    EXPECT_FALSE(t.state().locked);
    EXPECT_EQ(t.state().failures, 0);
}

TEST(PinFlowTest, TheBiometricOfferShowsOnlyWithBiometricsAndDisableNeedsTheCurrentPin) {
    {
        ScreenTest t(std::nullopt, true);
        auto* model = securityModel<PinFlowModel>(t.s.scope, t.context);
        model->setModeName("setup");
        ASSERT_NE(t.load("PinFlowScreen.qml", model), nullptr);
        t.press(model, "2580");
        t.harness.click(t.item("pinFlowContinue"));
        t.harness.settle();
        // The matching PIN leads to the biometric offer here, where a device without biometrics
        // would finish the flow.
        t.press(model, "2580");
        settleUntil([model] { return !model->busy(); });
        t.harness.settle();
        EXPECT_EQ(model->step(), PinFlowModel::Biometric);
        EXPECT_TRUE(t.item("pinFlowOffer")->isVisible());
        EXPECT_FALSE(t.state().enabled);  // nothing stored before the choice
        t.harness.click(t.item("biometricYes"));
        settleUntil([model] { return !model->busy(); });
        EXPECT_TRUE(t.state().enabled);
        EXPECT_TRUE(t.state().biometric);
        EXPECT_EQ(t.s.biometrics->prompts, 0);  // enabling never prompts over the unlocked app
    }
    ScreenTest t(LockRecordSpec{QStringLiteral("2580")});
    // The record starts locked, and turning the lock off is done from the unlocked app.
    runTask(t.lock()->unlock("2580"));
    auto* model = securityModel<PinFlowModel>(t.s.scope, t.context);
    model->setModeName("disable");
    ASSERT_NE(t.load("PinFlowScreen.qml", model), nullptr);
    EXPECT_EQ(t.text("pinFlowTitle"), ckb().accountsTexts().pinCurrentTitle());
    // The current PIN's length is known, so the fourth digit submits and Continue has no use.
    EXPECT_FALSE(t.item("pinFlowContinue")->isVisible());
    t.press(model, "1111");
    // A wrong PIN here leaves four tries, the same count as on the lock screen.
    EXPECT_EQ(t.text("pinFlowError"), ckb().accountsTexts().pinWrong(4));
    EXPECT_EQ(model->entered(), 0);
    EXPECT_TRUE(t.state().enabled);
    t.press(model, "2580");
    EXPECT_FALSE(t.state().enabled);
    EXPECT_TRUE(t.harness.warnings().isEmpty()) << t.harness.warnings().join("\n").toStdString();
}

TEST(AppLockSettingsTest, RowsFollowTheLockAndTheSheetStoresTheTimeout) {
    {
        ScreenTest t(std::nullopt, true);
        auto* model = securityModel<AppLockSettingsModel>(t.s.scope, t.context);
        ASSERT_NE(t.load("AppLockSettingsScreen.qml", model), nullptr) << t.harness.warnings().join("\n").toStdString();
        EXPECT_TRUE(t.item("appLockTurnOn")->isVisible());
        EXPECT_FALSE(t.item("appLockRows")->isVisible());
        EXPECT_FALSE(t.item("appLockTurnOff")->isVisible());
        // Enabled on the lock itself, not through the screen, so the rows can only change by
        // following the lock's state.
        runTask(t.lock()->enable("2580"));
        t.harness.settle();
        EXPECT_FALSE(t.item("appLockTurnOn")->isVisible());
        EXPECT_TRUE(t.item("appLockRows")->isVisible());
        EXPECT_TRUE(t.item("appLockBiometric")->isVisible());
        EXPECT_EQ(t.item("appLockTimeout")->property("value").toString(), ckb().accountsTexts().timeoutOneMinute());
        t.harness.click(t.item("appLockBiometric"));
        t.harness.settle();
        EXPECT_TRUE(t.state().biometric);
        // Parses the keyring entry itself, to show that the choice was written to storage and not
        // only to the state.
        auto stored = AppLockData::fromJson(nlohmann::ordered_json::parse(
            t.s.scope->session().keyring->entries[SecureAppLockStore::kKey].toStdString()));
        EXPECT_TRUE(stored.biometric);
        t.harness.click(t.item("lockSwitch"));
        t.harness.settle();
        EXPECT_FALSE(t.state().biometric);
    }
    {
        // The record says biometrics are on, but the device's lack of them decides and hides the
        // row.
        ScreenTest t(LockRecordSpec{QStringLiteral("2580"), true});  // no biometrics on this device
        auto* model = securityModel<AppLockSettingsModel>(t.s.scope, t.context);
        ASSERT_NE(t.load("AppLockSettingsScreen.qml", model), nullptr);
        EXPECT_TRUE(t.item("appLockRows")->isVisible());
        EXPECT_FALSE(t.item("appLockBiometric")->isVisible());
    }
    ScreenTest t(LockRecordSpec{});
    auto* sheetModel = securityModel<LockTimeoutSheetModel>(t.s.scope, t.context);
    ASSERT_NE(t.load("LockTimeoutSheet.qml", sheetModel), nullptr);
    EXPECT_TRUE(t.item("lockTimeout1")->property("selected").toBool());
    // The signal is looked up by its string signature because the root is only known as a
    // QQuickItem, which has no such member to point to.
    QSignalSpy closed(t.root, SIGNAL(closeWith(QVariant)));
    t.harness.click(t.item("lockTimeout2"));
    t.harness.settle();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(t.s.scope->container().read(lockTimeoutSettingProvider), LockTimeout::fiveMinutes);
    // Nothing here acts on closeWith, so the sheet is still loaded and can show its new selection.
    EXPECT_TRUE(t.item("lockTimeout2")->property("selected").toBool());
    EXPECT_TRUE(t.harness.warnings().isEmpty()) << t.harness.warnings().join("\n").toStdString();
}
