// The username gate's field as typed (white space and capitals filtered out, the taken name's alternatives as chips,
// a chip picked without a new question), the registration form from the keyboard (Enter moves through the fields in
// order and submits from the confirmation), and the verification gate and its change-address sheet on screen: the code
// goes out once the page is up, the sixth digit checks it and the verified view takes the form's place (nothing on the
// form reacts any more), the channel switch only for an account with both contacts, and the sheet's field taking the
// keyboard, refusing a bad address in place and closing with a good one.
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/profile_repository.h"
#include "app/core/widgets/feedback.h"
#include "app/features/auth/presentation/account_steps/choose_username_screen.h"
#include "app/features/auth/presentation/account_steps/register_screen.h"
#include "app/features/auth/presentation/account_steps/verify_screen.h"
#include "framework/platform/app_timer.h"
#include "framework/platform/motion_settings.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/test_session.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Stands in for the code service and writes each call down as one line, such as "send email" or
// "verify email 123456", so a test can compare the whole sequence, order included. Both calls
// succeed at once, so settling the harness is enough to see their effect.
class Codes : public testing_support::FakeAuthRepository {
public:
    QStringList sent;
    QCoro::Task<ApiResponse<OtpTiming>> sendVerification(OtpChannel channel, std::optional<PhoneChannel> via) override {
        // The "via" part appears just when a phone channel was passed, so a plain "send sms" also
        // shows that none was chosen.
        sent << "send " + channel.wire() + (via ? " via " + via->wire() : QString());
        co_return ApiResponse<OtpTiming>{};
    }
    QCoro::Task<User> verify(OtpChannel channel, QString code) override {
        sent << "verify " + channel.wire() + " " + code;
        // The answer has the same id, 12, as the user that newcomer builds, so it is the signed-in
        // account that comes back.
        co_return testing_support::testUser(12);
    }
};

// Records what the registration form submits and then refuses it, so one run shows both the values
// sent and the error on the form.
class Registrations : public testing_support::FakeAuthRepository {
public:
    QStringList sent;
    QCoro::Task<ApiResponse<AuthResponse>> registerAccount(std::optional<QString> email, QString, QString name, QString,
                                                           QString, std::optional<QString> phone,
                                                           QString username) override {
        // A contact that was not given becomes "-", which keeps email and phone apart: "Nerin
        // Dosk|nerin.dosk|-|+9647501234567" is an account with a phone and no email. The unnamed
        // parameters, the password among them, are not recorded.
        sent << QStringList{name, username, email.value_or("-"), phone.value_or("-")}.join('|');
        // Nothing in this body makes it a coroutine, so the exception leaves the call itself and
        // no task is ever returned.
        throw ApiException::networkError();
    }
    // The username's check may fall due on a slow run.
    QCoro::Task<UsernameAvailability> usernameAvailable(QString username) override {
        UsernameAvailability free;
        free.username = username;
        free.available = true;
        co_return free;
    }
};

class Changes : public testing_support::FakeProfileRepository {
public:
    QStringList sent;
    QCoro::Task<ApiResponse<OtpTiming>> requestEmailChange(QString email) override {
        // Recorded before the check below, so a refused address shows up in the list too.
        sent << email;
        if (email.endsWith(u"@taken.example")) {
            // The nested braces build an object: under "errors" stands "email" with a list of one
            // message, the form in which a field's own error arrives. The sheet test expects this
            // text below the email field.
            const nlohmann::ordered_json body{{"code", "VALIDATION_ERROR"},
                                              {"message", "The email has already been taken."},
                                              {"errors", {{"email", {"The email has already been taken."}}}}};
            // The co_return further down makes this method a coroutine, so the exception is kept
            // in the task and comes out where the task is awaited.
            throw ApiException::fromResponse(&body, std::nullopt, 422);
        }
        co_return ApiResponse<OtpTiming>{};
    }
};

User newcomer(bool phone) {
    User u = testing_support::testUser(12, false);
    // The phone is set or cleared explicitly, so the result does not depend on what testUser fills
    // in. With a phone the account has two contacts and the verification page can offer its
    // switch.
    u.phone = phone ? std::optional<QString>(QStringLiteral("+9647501234567")) : std::nullopt;
    return u;
}

// Shared set-up for the verification and change-address tests. Fields are initialised in the order
// they are declared, and each needs the ones above it: context points to owner and to the
// harness's engine, and scope takes context and both fakes. Moving scope further up would hand it
// members that are not built yet.
struct Stage {
    std::shared_ptr<Codes> codes = std::make_shared<Codes>();
    std::shared_ptr<Changes> changes = std::make_shared<Changes>();
    QObject owner;
    QmlHarness harness{QSize(800, 760)};
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    // The fakes keep their own types in the fields and are passed to the scope as the repository
    // interfaces, so the app code calls them while a test can still read what was sent.
    FixtureScope* scope = new FixtureScope(
        context, {authRepositoryProvider.overrideWithValue(std::shared_ptr<AuthRepository>(codes)),
                  profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(changes))});

    // To be called after the page is loaded. The settling at the end also lets through what the
    // page does once it is up, such as sending the first code.
    void activate() {
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
    }
    void type(const QString& text) {
        // Goes key by key into whatever has the focus. toLatin1 gives 0 for a character outside
        // Latin-1, so the text has to stay within that range.
        for (QChar c : text) QTest::keyClick(&harness.window(), c.toLatin1());
        harness.settle();
    }
};

// "shilan" is taken with alternatives; every other name is free.
class Names : public testing_support::FakeAuthRepository {
public:
    // Keeps every question in order, so a test can show that typing asked once and that picking a
    // chip asked nothing more.
    QStringList asked;
    QCoro::Task<UsernameAvailability> usernameAvailable(QString username) override {
        asked << username;
        UsernameAvailability a;
        a.username = username;
        a.available = username != u"shilan";
        if (!a.available) {
            a.message = QStringLiteral("This username is taken.");
            a.suggestions = {QStringLiteral("shilan1"), QStringLiteral("shilan_iq")};
        }
        co_return a;
    }
};

// Turns reduced motion on for the length of a scope, also when an ASSERT leaves the test early.
// The setting is shared by the whole process, and the end of the scope sets it to false rather
// than back to its earlier value, so two of these must not be nested. Declared first in a test, it
// outlasts the harness.
struct ReducedMotion {
    ReducedMotion() { fw::MotionSettings::instance().setReduced(true); }
    ~ReducedMotion() { fw::MotionSettings::instance().setReduced(false); }
};

// Climbs from the item with the active focus to its ancestors, because the keyboard sits in an
// inner input while the tests know the name of the field around it. Without a focused item the
// loop does not run and the answer is false.
bool focusWithin(QmlHarness& harness, const QString& objectName) {
    for (QQuickItem* i = harness.window().activeFocusItem(); i; i = i->parentItem())
        if (i->objectName() == objectName) return true;
    return false;
}

}  // namespace

TEST(ChooseUsernameOnScreen, TypedTextIsFilteredAndAPickedChipCountsFreeWithoutAQuestion) {
    const ReducedMotion instant;  // the chips' row is in place at once
    // The question about a typed name waits for a delay; with this clock the test moves time
    // forward by hand instead of sleeping.
    fw::ManualClock clock;
    auto names = std::make_shared<Names>();
    auto profile = std::make_shared<testing_support::FakeProfileRepository>();
    QObject owner;
    QmlHarness harness{QSize(800, 760)};
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    auto* scope = new FixtureScope(
        context, {authRepositoryProvider.overrideWithValue(std::shared_ptr<AuthRepository>(names)),
                  profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(profile))});
    User user = testing_support::testUser(4);
    // The account comes with a proposed name and still has to confirm one, which is the state the
    // gate opens in.
    user.username = QStringLiteral("dilan.rashid4");
    user.requiresUsername = true;
    scope->signIn(user);
    profile->user = user;
    auto* model = new ChooseUsernameScreenState(scope);
    // The container and the texts are set before the screen is loaded, since its bindings read the
    // model from the first moment.
    model->setContainer(&scope->container());
    model->setL10nScope(L10nScope::of(&harness.engine()));
    QQuickItem* screen = harness.load(kivoraQml("Auth/account_steps/ChooseUsernameScreen.qml"),
                                      {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(screen, nullptr) << harness.warnings().join("\n").toStdString();
    harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    harness.settle();
    QQuickItem* glyph = findItem(screen, "usernameMarkGlyph");
    EXPECT_TRUE(glyph->isVisible());  // the proposal counts free
    EXPECT_EQ(glyph->property("text").toString(), QString::fromUcs4(U"\U000F012C"));

    QQuickItem* input = findItem(findItem(screen, "usernameInput"), "fieldInput");
    // Selects the whole proposal, so the first key typed replaces it instead of adding to it.
    QTest::keyClick(&harness.window(), Qt::Key_A, Qt::ControlModifier);
    for (QChar c : QStringLiteral("Shi lan")) QTest::keyClick(&harness.window(), c.toLatin1());
    harness.settle();
    // Seven keys become six characters: the capital S is lowered and the space is dropped.
    EXPECT_EQ(input->property("text").toString(), "shilan");
    // The name has changed and its answer is still out, so no mark may be shown, neither free nor
    // taken.
    EXPECT_FALSE(findItem(screen, "usernameMark")->isVisible());
    clock.advance(std::chrono::milliseconds(450));
    harness.settle();
    // One entry for the whole word: the delay starts over while typing, so "s", "sh" and the other
    // beginnings were not asked about.
    EXPECT_EQ(names->asked, QStringList{"shilan"});
    EXPECT_EQ(glyph->property("text").toString(), QString::fromUcs4(U"\U000F0156"));
    EXPECT_EQ(findItem(findItem(screen, "usernameInput"), "fieldHelp")->property("text").toString(),
              "This username is taken.");

    harness.grab();
    QQuickItem* chip = findItem(screen, "usernameSuggestion_shilan_iq");
    ASSERT_NE(chip, nullptr);
    harness.click(chip);
    harness.settle();
    EXPECT_EQ(input->property("text").toString(), "shilan_iq");
    EXPECT_EQ(glyph->property("text").toString(), QString::fromUcs4(U"\U000F012C"));
    EXPECT_EQ(findItem(screen, "usernameSuggestion_shilan1"), nullptr);  // the chips are gone
    // The same wait as after typing. A question caused by the chip would go out by now, so a count
    // that stays at 1 shows the pick asked none.
    clock.advance(std::chrono::milliseconds(450));
    harness.settle();
    EXPECT_EQ(names->asked.size(), 1);

    harness.click(findItem(screen, "chooseUsernameSubmit"));
    harness.settle();
    // This has to stop the test if nothing was sent, as the next line reads the first entry.
    ASSERT_EQ(profile->sent.size(), 1u);
    EXPECT_EQ(profile->sent[0]["username"], "shilan_iq");
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

// Walks the form twice, with the email field and with the phone field. Just the first field is
// clicked; from there Return alone moves the focus, so a wrong order sends the typed text to the
// wrong field and shows in the recorded submission as well.
TEST(RegisterScreenKeys, EnterFollowsTheFieldsInOrderAndTheConfirmationSubmits) {
    for (const bool phone : {false, true}) {
        // Adds the pass to each failure message, as both run the same lines.
        SCOPED_TRACE(phone);
        auto accounts = std::make_shared<Registrations>();
        QObject owner;
        QmlHarness harness{QSize(800, 900)};
        FixtureContext context{"en", false, 800, &owner, &harness.engine()};
        auto* scope = new FixtureScope(
            context, {authRepositoryProvider.overrideWithValue(std::shared_ptr<AuthRepository>(accounts))});
        auto* model = new RegisterScreenState(scope);
        model->setContainer(&scope->container());
        model->setL10nScope(L10nScope::of(&harness.engine()));
        // Switched before loading, so the form comes up with the phone field in place.
        if (phone) model->switchContact();
        QQuickItem* screen = harness.load(kivoraQml("Auth/account_steps/RegisterScreen.qml"),
                                          {{"model", QVariant::fromValue<QObject*>(model)}});
        ASSERT_NE(screen, nullptr) << harness.warnings().join("\n").toStdString();
        harness.window().requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
        const auto type = [&](const QString& text) {
            for (QChar c : text) QTest::keyClick(&harness.window(), c.toLatin1());
            harness.settle();
        };

        harness.click(findItem(findItem(screen, "registerName"), "fieldInput"));
        type("Nerin Dosk");
        harness.keySettled(Qt::Key_Return);
        EXPECT_TRUE(focusWithin(harness, "registerUsername"));
        type("nerin.dosk");
        harness.keySettled(Qt::Key_Return);
        EXPECT_TRUE(focusWithin(harness, phone ? "registerPhone" : "registerEmail"));
        type(phone ? "7501234567" : "nerin@example.com");
        harness.keySettled(Qt::Key_Return);
        EXPECT_TRUE(focusWithin(harness, "registerPassword"));
        type("Kivora2026");
        harness.keySettled(Qt::Key_Return);
        EXPECT_TRUE(focusWithin(harness, "registerConfirmation"));
        // Four Returns have been pressed with the confirmation still empty, and none of them may
        // have submitted the form.
        EXPECT_TRUE(accounts->sent.isEmpty());
        type("Kivora2026");
        harness.keySettled(Qt::Key_Return);
        // The phone was typed as "7501234567" and goes out as "+9647501234567", so the country
        // code is added on the way. Exactly one entry means that Return submitted once.
        EXPECT_EQ(accounts->sent, QStringList{phone ? "Nerin Dosk|nerin.dosk|-|+9647501234567"
                                                    : "Nerin Dosk|nerin.dosk|nerin@example.com|-"});
        // The fake refuses each registration with a network error, which has to reach the form.
        EXPECT_FALSE(findItem(screen, "registerError")->property("message").toString().isEmpty());
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
}

TEST(VerifyScreenOnScreen, TheCodeGoesOutOnceTheSixthDigitChecksItAndTheVerifiedViewTakesOver) {
    const ReducedMotion instant;  // the cross-fade ends at once
    Stage s;
    // Email is the only contact here, so the code goes there and there is nothing to switch to.
    s.scope->signIn(newcomer(false));
    auto* model = new VerifyScreenState(s.scope);
    model->setContainer(&s.scope->container());
    model->setL10nScope(L10nScope::of(&s.harness.engine()));
    QQuickItem* screen = s.harness.load(kivoraQml("Auth/account_steps/VerifyScreen.qml"),
                                        {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.activate();
    // No key or click has come before this: the page sent the code by itself, and just once.
    EXPECT_EQ(s.codes->sent, QStringList{"send email"});
    EXPECT_FALSE(findItem(screen, "verifySwitchChannel")->isVisible());  // no phone on the account
    EXPECT_FALSE(findItem(screen, "codeWhatsappHint")->isVisible());

    s.harness.click(findItem(screen, "otpField"));
    s.type("12345");
    // Five digits must not start a check, so the list still holds the send alone.
    EXPECT_EQ(s.codes->sent.size(), 1);
    s.type("6");
    // The sixth digit completes "123456" and starts the check without Return or a button.
    EXPECT_EQ(s.codes->sent, (QStringList{"send email", "verify email 123456"}));
    EXPECT_TRUE(model->verified());
    s.harness.settle();
    QQuickItem* view = findItem(screen, "verifiedView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(findItem(screen, "verifyForm")->isVisible());
    // Hidden is not enough: the form must be disabled too, so that it takes no keys behind the
    // verified view.
    EXPECT_FALSE(findItem(screen, "verifyForm")->isEnabled());
    s.harness.keySettled(Qt::Key_Return);
    // The Return above must add neither a send nor a check to the two calls already made.
    EXPECT_EQ(s.codes->sent.size(), 2);
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(VerifyScreenOnScreen, BothContactsOfferTheSwitchWhichFollowsTheChannel) {
    Stage s;
    s.scope->signIn(newcomer(true));
    // Starts a 60 second wait under the key for email codes before the model exists, as if
    // registering had just sent one. The page then opens without sending another.
    s.scope->container().read(otpCooldownsProvider.notifier())->sent(QStringLiteral("verify:email"), 60);
    auto* model = new VerifyScreenState(s.scope);
    model->setContainer(&s.scope->container());
    model->setL10nScope(L10nScope::of(&s.harness.engine()));
    QQuickItem* screen = s.harness.load(kivoraQml("Auth/account_steps/VerifyScreen.qml"),
                                        {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.activate();
    EXPECT_TRUE(s.codes->sent.isEmpty());  // the registration's code still counts down
    QQuickItem* change = findItem(screen, "verifySwitchChannel");
    ASSERT_TRUE(change->isVisible());
    EXPECT_EQ(change->property("label").toString(), "Send to my phone instead");

    s.harness.click(change);
    s.harness.settle();
    // The wait covers email alone, so switching to the phone sends at once.
    EXPECT_EQ(s.codes->sent, QStringList{"send sms"});
    // The button names the channel it would switch to, not the one in use, so its text turns round
    // with each switch.
    EXPECT_EQ(change->property("label").toString(), "Send to my email instead");
    EXPECT_TRUE(findItem(screen, "codeWhatsappHint")->isVisible());
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

// Takes one sheet through three tries: an address refused on the spot, one refused by the service
// and one accepted. The text stays in the field between the tries, so each step builds on what the
// one before it left there.
TEST(ChangeAddressSheetOnScreen, TheFieldTakesTheKeyboardABadAddressStaysAndAGoodOneCloses) {
    Stage s;
    s.scope->signIn(newcomer(true));
    auto* host = new fw::SheetHost(s.scope);
    // SheetService is given no host when it opens the sheet below, so the root host has to be set
    // first and be on screen through the preview page.
    fw::setRootSheetHost(host);
    ASSERT_NE(s.harness.load(kivoraQml("OverlayPreview.qml"), {{"host", QVariant::fromValue<QObject*>(host)}}), nullptr)
        << s.harness.warnings().join("\n").toStdString();
    s.activate();
    // The task stays open as long as the sheet does and ends with the address that was sent, so
    // its state tells whether the sheet has closed.
    auto opened = SheetService::open<QString>(kivoraQml("Auth/account_steps/ChangeAddressSheet.qml"),
                                              {{QStringLiteral("channel"), QStringLiteral("email")}});
    s.harness.settle();
    QQuickItem* content = s.harness.window().contentItem();
    ASSERT_NE(findItem(content, "changeAddressSheet"), nullptr) << s.harness.warnings().join("\n").toStdString();
    EXPECT_FALSE(findItem(content, "changeAddressPhone")->isVisible());

    s.type("nerin@");  // straight into the field
    s.harness.keySettled(Qt::Key_Return);
    // "nerin@" is refused by the sheet itself and never reaches the service.
    EXPECT_TRUE(s.changes->sent.isEmpty());
    QQuickItem* help = findItem(findItem(content, "changeAddressEmail"), "fieldHelp");
    EXPECT_EQ(help->property("text").toString(), "Enter a valid email.");

    s.type("taken.example");
    s.harness.keySettled(Qt::Key_Return);
    EXPECT_EQ(s.changes->sent, QStringList{"nerin@taken.example"});
    EXPECT_EQ(help->property("text").toString(), "The email has already been taken.");
    // A refusal must leave the sheet open, so there is no result yet.
    EXPECT_FALSE(opened.isReady());

    // "taken.example" has 13 characters, so this removes the domain and leaves "nerin@" for the
    // next one.
    for (int i = 0; i < 13; ++i) QTest::keyClick(&s.harness.window(), Qt::Key_Backspace);
    s.type("example.com");
    s.harness.click(findItem(content, "changeAddressSend"));
    s.harness.settle();
    ASSERT_TRUE(opened.isReady());
    // The result is the new address. The task is moved out here, so opened must not be used after
    // this line.
    EXPECT_EQ(testing_support::runTask(std::move(opened)), QStringLiteral("nerin@example.com"));
    // An accepted change also starts the wait before another code, under its own key, apart from
    // the one for verification.
    EXPECT_TRUE(s.scope->container().read(otpCooldownsProvider.notifier())->until(QStringLiteral("change:email")));
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
    // The root host is shared by the whole process, so it is cleared before this test's host goes
    // away and a later test could reach it.
    fw::setRootSheetHost(nullptr);
}
