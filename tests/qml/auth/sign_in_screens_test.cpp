// The sign-in screens from the keyboard: Enter moves on or submits, Tab follows the fields, a press while busy
// does nothing, and a server's field error goes once its field is edited.
#include "app/features/auth/presentation/code_sign_in_screen.h"
#include "app/features/auth/presentation/forgot_password_screen.h"
#include "app/features/auth/presentation/login_screen.h"
#include "framework/async/completer.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/test_session.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Records each call; answers only when released, then with `refusal` or the ready account.
class HeldAccounts : public testing_support::FakeAuthRepository {
public:
    QStringList sent;
    std::optional<ApiException> refusal;
    fw::Completer<bool> release;
    QCoro::Task<AuthResponse> login(QString login, QString password) override {
        // The call is recorded before the wait, so a test can check what was sent while the
        // sign-in is still running.
        sent << "login " + login + " " + password;
        co_return co_await answer();
    }
    QCoro::Task<ApiResponse<OtpTiming>> sendSignInCode(QString login, std::optional<PhoneChannel>) override {
        sent << "send " + login;
        // Sending a code is not held back by `release`: it answers at once with an empty response,
        // so a test of this path has nothing to complete.
        co_return ApiResponse<OtpTiming>{};
    }
    QCoro::Task<AuthResponse> signInWithCode(QString code, QString login) override {
        sent << "code " + code + " " + login;
        co_return co_await answer();
    }

private:
    // Both ways of signing in end here, so one `release` and one `refusal` steer either of them.
    // Once `release` is complete it stays complete, and later calls run straight through.
    QCoro::Task<AuthResponse> answer() {
        co_await release.wait();
        // `refusal` is read after the wait, not when the call is made, so a test may still set it
        // while the request is pending.
        if (refusal) throw *refusal;
        co_return AuthResponse{QStringLiteral("tok"), QStringLiteral("Bearer"), testing_support::testUser(3), false,
                               false};
    }
};

// Builds the refusal the way a server sends it: a 422 whose `errors` object holds a list of
// messages under the key `login`. That key is what ties the message to the login field instead of
// to the form as a whole.
ApiException loginRefusal() {
    const nlohmann::ordered_json body{{"code", "VALIDATION_FAILED"},
                                      {"message", "The given data was invalid."},
                                      {"errors", {{"login", {"These details don't match an account."}}}}};
    return ApiException::fromResponse(&body, std::nullopt, 422);
}

// The item with the keyboard is usually an inner one, such as `fieldInput`, while the tests name
// the field around it. So this climbs from the active focus item through its parents until a name
// matches; with nothing focused the loop does not run and the answer is false.
bool focusWithin(QmlHarness& harness, const QString& objectName) {
    for (QQuickItem* i = harness.window().activeFocusItem(); i; i = i->parentItem())
        if (i->objectName() == objectName) return true;
    return false;
}

// Everything one sign-in screen needs, built afresh for each case so no call or focus carries
// over. The order of the members matters: `context` takes the addresses of `owner` and of the
// harness's engine, and `scope` is built from `context` and `accounts`, so each must stand after
// what it uses.
struct SignInScreenCase {
    std::shared_ptr<HeldAccounts> accounts = std::make_shared<HeldAccounts>();
    QObject owner;
    QmlHarness harness{QSize(800, 760)};
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    FixtureScope* scope = new FixtureScope(
        context, {authRepositoryProvider.overrideWithValue(std::shared_ptr<AuthRepository>(accounts))});

    template <typename M>
    M* model() {
        // `M` is any screen state that takes a container and a text scope. Both are set here,
        // before show() hands the model to QML, and the texts come from the same engine that loads
        // the screen.
        auto* m = new M(scope);
        m->setContainer(&scope->container());
        m->setL10nScope(L10nScope::of(&harness.engine()));
        return m;
    }
    QQuickItem* show(const QString& file, QObject* model) {
        QQuickItem* root = harness.load(kivoraQml("Auth/" + file), {{"model", QVariant::fromValue(model)}});
        // Qt gives active focus only inside an active window, so without this wait focusWithin()
        // would find nothing and the focus checks would fail for the wrong reason.
        harness.window().requestActivate();
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns one. The callers assert on the returned root instead.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
        return root;
    }
    void type(const QString& text) {
        // Keys go to the window, so the text lands in whichever field has focus at that moment.
        // Only Latin-1 text works here, since toLatin1() turns any other character into 0. An
        // empty string presses nothing and just settles.
        for (QChar c : text) QTest::keyClick(&harness.window(), c.toLatin1());
        harness.settle();
    }
};

TEST(LoginScreenKeys, EnterMovesToThePasswordThenSubmitsOnceAndEditingClearsTheFieldError) {
    SignInScreenCase s;
    auto* login = s.model<LoginScreenState>();
    login->toggleMode();  // password sign-in
    QQuickItem* screen = s.show("LoginScreen.qml", login);
    // Stops before the lookups below use a null root; the QML warnings say why the load failed.
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();

    s.harness.click(findItem(findItem(screen, "loginEmail"), "fieldInput"));
    s.type("Ana@Example.com");
    s.harness.keySettled(Qt::Key_Tab);
    EXPECT_TRUE(focusWithin(s.harness, "loginPassword"));  // Tab follows the fields
    // Back to the login field, so that Return is pressed from there and the move to the password
    // is its doing, not that of the earlier Tab.
    s.harness.keySettled(Qt::Key_Backtab);
    EXPECT_TRUE(focusWithin(s.harness, "loginEmail"));
    s.harness.keySettled(Qt::Key_Return);  // the next-field action in password mode
    EXPECT_TRUE(focusWithin(s.harness, "loginPassword"));
    // Return in the login field moved the focus and nothing more: no request has gone out yet.
    EXPECT_TRUE(s.accounts->sent.isEmpty());

    s.type("Kivora2025");
    s.harness.keySettled(Qt::Key_Return);
    // The fake has recorded the login and now waits on `release`, which keeps the screen busy for
    // the two further attempts below, one by key and one by button.
    EXPECT_TRUE(login->busy());
    s.harness.keySettled(Qt::Key_Return);  // ignored while the first one runs
    s.harness.click(findItem(screen, "loginSubmit"));
    s.harness.settle();
    EXPECT_EQ(s.accounts->sent, QStringList{"login ana@example.com Kivora2025"});

    // This must come before complete(): the waiting call looks at `refusal` as soon as it resumes,
    // and without one it would sign the user in.
    s.accounts->refusal = loginRefusal();
    s.accounts->release.complete(true);
    s.harness.settle();
    // The same help item is kept and read again after the edit, so the two checks show its text
    // appear and then go.
    auto* help = findItem(findItem(screen, "loginEmail"), "fieldHelp");
    EXPECT_EQ(help->property("text").toString(), "These details don't match an account.");
    EXPECT_FALSE(findItem(screen, "inlineErrorBox")->isVisible());  // not also under the form

    s.harness.click(findItem(findItem(screen, "loginEmail"), "fieldInput"));
    // A single letter is enough: any change to the refused value makes the server's message out of
    // date.
    s.type("m");
    EXPECT_EQ(help->property("text").toString(), "");
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(LoginScreenKeys, AfterAWrongPasswordTheCorrectedOneIsSentWithOneClick) {
    SignInScreenCase s;
    auto* login = s.model<LoginScreenState>();
    login->toggleMode();  // password sign-in
    QQuickItem* screen = s.show("LoginScreen.qml", login);
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.harness.click(findItem(findItem(screen, "loginEmail"), "fieldInput"));
    s.type("ana@example.com");
    s.harness.click(findItem(findItem(screen, "loginPassword"), "fieldInput"));
    s.type("wrong");
    s.accounts->refusal = loginRefusal();
    // Released before anything is submitted, so each login in this test answers without being
    // held, and one settled Return covers the request and its refusal.
    s.accounts->release.complete(true);
    s.harness.keySettled(Qt::Key_Return);
    // The wrong password is reported at the login field, because the refusal's key is `login`.
    // This is the state the rest of the test starts from.
    ASSERT_TRUE(login->email()->hasError());

    // Only the password is corrected: the refusal told at the login goes with that edit.
    for (int i = 0; i < 5; ++i) s.harness.keySettled(Qt::Key_Backspace);
    // "wrong" has five letters, so the five Backspaces above emptied the field and the new
    // password stands alone in it.
    s.type("Kivora2025");
    EXPECT_FALSE(login->email()->hasError());
    // With no refusal left the next login gets the account. `release` is still complete, so it
    // needs no second call to complete().
    s.accounts->refusal.reset();
    s.harness.click(findItem(screen, "loginSubmit"));
    s.harness.settle();
    // The click must add exactly one entry, carrying the corrected password and the untouched
    // address. A click spent merely on leaving the field would leave the list at one.
    EXPECT_EQ(s.accounts->sent, (QStringList{"login ana@example.com wrong", "login ana@example.com Kivora2025"}));
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

// A form opens in its first field, and being put in place does not count as leaving it: no message yet.
TEST(SignInForms, OpenInTheirFirstFieldWithoutAMessage) {
    {
        // Each form gets its own block, so the first window and its scope are gone before the
        // second one asks for the keyboard.
        SignInScreenCase s;
        auto* login = s.model<LoginScreenState>();
        login->toggleMode();
        QQuickItem* screen = s.show("LoginScreen.qml", login);
        ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
        // Nothing has been clicked, so the focus can only come from the form itself. The typing
        // below relies on it as well: without that focus the letters would not reach the login
        // field.
        EXPECT_TRUE(focusWithin(s.harness, "loginEmail"));
        s.type("ana@example.com");
        EXPECT_EQ(login->email()->text(), "ana@example.com");
        EXPECT_FALSE(login->email()->hasError());
    }
    {
        SignInScreenCase s;
        auto* forgot = s.model<ForgotPasswordScreenState>();
        QQuickItem* screen = s.show("ForgotPasswordScreen.qml", forgot);
        ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
        EXPECT_TRUE(focusWithin(s.harness, "forgotLogin"));
        EXPECT_EQ(findItem(findItem(screen, "forgotLogin"), "fieldHelp")->property("text").toString(), "");
        EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
    }
}

// Switching between code and password sign-in hands the keyboard to the field typed in next, never to the toggle.
TEST(SignInForms, TheModeToggleHandsTheKeyboardToTheNextField) {
    // After one switch the password takes the keyboard if the login is filled in, otherwise the
    // login field does, as it must be typed first. After two switches the form is back to the
    // code, and its login field has the keyboard again. Both rules are tried for email and for
    // phone.
    const struct {
        LoginScreenState::Method method;
        const char* typed;  // into the login field before switching
        int switches;       // 1: to password sign-in; 2: and back to the code
        const char* focused;
    } cases[] = {
        {LoginScreenState::Email, "ana@example.com", 1, "loginPassword"},
        {LoginScreenState::Email, "", 1, "loginEmail"},
        {LoginScreenState::Phone, "7501234567", 1, "loginPassword"},
        {LoginScreenState::Phone, "", 1, "loginPhone"},
        {LoginScreenState::Email, "ana@example.com", 2, "loginEmail"},
        {LoginScreenState::Phone, "7501234567", 2, "loginPhone"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.method == LoginScreenState::Email ? "email " : "phone ") + c.typed +
                                 " x" + std::to_string(c.switches);
        SignInScreenCase s;
        auto* login = s.model<LoginScreenState>();
        // Set before the screen is shown, so the form opens with the field of that method, and the
        // typing below goes there without a click.
        login->setMethod(c.method);
        QQuickItem* screen = s.show("LoginScreen.qml", login);
        ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
        s.type(QString::fromLatin1(c.typed));
        // The toggle is looked up again for each click, and each click moves the keyboard off the
        // field just typed in unless the screen gives it back.
        for (int i = 0; i < c.switches; ++i) s.harness.click(findItem(screen, "loginModeToggle"));
        s.harness.settle();
        // The form starts with the code, so one switch leads to password sign-in and a second one
        // undoes it.
        EXPECT_EQ(login->passwordMode(), c.switches == 1) << what;
        EXPECT_TRUE(focusWithin(s.harness, QString::fromLatin1(c.focused)))
            << what << ": " << s.harness.focusedObjectName().toStdString();
        EXPECT_TRUE(s.accounts->sent.isEmpty()) << what;
        EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
    }
}

// Unlike the password tests this one never calls toggleMode(), so the form stays in its opening
// mode. There is no next field to move to, and the same Return that moved on in password mode
// submits here.
TEST(LoginScreenKeys, EnterInTheLoginFieldSendsTheCodeInCodeMode) {
    SignInScreenCase s;
    auto* login = s.model<LoginScreenState>();
    QQuickItem* screen = s.show("LoginScreen.qml", login);
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.harness.click(findItem(findItem(screen, "loginEmail"), "fieldInput"));
    s.type("ana@example.com");
    s.harness.keySettled(Qt::Key_Return);
    EXPECT_EQ(s.accounts->sent, QStringList{"send ana@example.com"});
}

TEST(CodeSignInKeys, TheSixthDigitSubmitsOnceAndTypingClearsTheCodeError) {
    SignInScreenCase s;
    auto* code = s.model<CodeSignInScreenState>();
    // This screen has no login field of its own in the test; the address set here is the one sent
    // along with the code.
    code->setLogin("ana@example.com");
    QQuickItem* screen = s.show("CodeSignInScreen.qml", code);
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    EXPECT_EQ(s.harness.focusedObjectName(), "otpField");  // the boxes take the keyboard first

    s.type("12345");
    // Five digits must not send anything yet; this makes the next key the one that submits.
    EXPECT_TRUE(s.accounts->sent.isEmpty());
    s.type("0");
    EXPECT_TRUE(code->busy());
    // The sixth digit has already submitted, so the button is pressed while the call is held and
    // must not add a second entry.
    s.harness.click(findItem(screen, "codeSignInSubmit"));
    s.harness.settle();
    // While the code is being checked, the login it belongs to cannot be changed.
    EXPECT_FALSE(findItem(screen, "codeSignInChangeLogin")->isEnabled());
    EXPECT_EQ(s.accounts->sent, QStringList{"code 123450 ana@example.com"});

    // This refusal carries an error code and a message but no field errors, yet it still has to
    // appear at the digit boxes and not in the box for general errors.
    s.accounts->refusal = ApiException(422, QStringLiteral("OTP_INVALID"), QStringLiteral("This code is not valid."));
    s.accounts->release.complete(true);
    s.harness.settle();
    auto* otp = findItem(screen, "otpInput");
    EXPECT_EQ(otp->property("errorText").toString(), "This code is not valid.");
    EXPECT_FALSE(findItem(screen, "inlineErrorBox")->isVisible());
    // Puts the keyboard back on the digits, so that the Backspace edits the code and thereby
    // clears its error.
    s.harness.click(findItem(screen, "otpField"));
    s.harness.keySettled(Qt::Key_Backspace);
    EXPECT_EQ(otp->property("errorText").toString().toStdString(), "");
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

}  // namespace
