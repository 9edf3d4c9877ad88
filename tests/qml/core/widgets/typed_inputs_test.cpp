// The code input, the phone field and the password field under real key input.
#include "app/core/l10n/language_settings.h"
#include "framework/platform/haptics.h"
#include "framework/platform/motion_settings.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// One page with all three fields, shared by the tests below. The member order matters: the context
// takes the addresses of the owner and the harness's engine, and the scope takes the context and
// the haptics, so those must be built first.
struct Inputs {
    QObject owner;
    QmlHarness harness{QSize(800, 700)};
    // Kept here as well as handed to the scope, so a test can read back which feedback was played.
    std::shared_ptr<fw::RecordingHaptics> haptics = std::make_shared<fw::RecordingHaptics>();
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    FixtureScope* scope;
    QTemporaryDir dir;

    // The scope is made before the page loads, so the overrides and preferences are in place when
    // the fields are created.
    explicit Inputs(const QVariantMap& prefs = {})
        : scope(new FixtureScope(
              context, {fw::hapticsProvider.overrideWithValue(std::shared_ptr<fw::Haptics>(haptics))}, prefs)) {
        QFile f(dir.filePath("Page.qml"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"(import QtQuick
import Kivora.Widgets
Column {
    width: 800
    property var codes: []
    OtpInput { objectName: "otp"; width: 420; onCompleted: code => parent.codes = parent.codes.concat([code]) }
    PhoneField { objectName: "phone"; width: 380 }
    PasswordField { objectName: "password"; width: 380 }
})");
        // Closing flushes the text to disk before the engine reads the file.
        f.close();
        EXPECT_NE(harness.load(QUrl::fromLocalFile(dir.filePath("Page.qml"))), nullptr)
            << harness.warnings().join("\n").toStdString();
        // Keys reach a field only through the active window's focus, so the tests start once the
        // window is active.
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
    }
    QQuickItem* find(const char* name) { return findItem(harness.window().contentItem(), QString::fromLatin1(name)); }
    // Sends one key per byte, so it suits ASCII only; the Arabic digits below go in through the
    // clipboard instead.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(&harness.window(), *c);
        harness.settle(2);
    }
    QStringList codes() { return harness.root()->property("codes").toStringList(); }
};

}  // namespace

// The steps build on each other: each one starts from the text the one before left in the boxes.
TEST(OtpInput, PasteFillsEveryBoxAndEachSixthDigitCompletes) {
    Inputs in;
    auto* otp = in.find("otp");
    // Not focused: no active box, no caret.
    in.find("phone")->forceActiveFocus();
    in.harness.settle(2);
    EXPECT_FALSE(in.find("otpCaret0")->isVisible());

    in.harness.click(in.find("otpField"));
    in.harness.settle(2);
    EXPECT_TRUE(in.find("otpCaret0")->isVisible());
    EXPECT_TRUE(otp->property("blinking").toBool());
    in.type("ab");  // letters change nothing
    EXPECT_EQ(otp->property("text").toString(), "");

    // Six Arabic-Indic digits with a space between the groups: the paste has to drop the space and
    // turn the digits into 123456.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("١٢٣ ٤٥٦"));
    in.harness.keySettled(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(otp->property("text").toString(), "123456");
    // One paste reports one code. The single haptic also shows that the refused letters before it
    // played nothing.
    EXPECT_EQ(in.codes(), QStringList{"123456"});
    EXPECT_EQ(in.haptics->played, QList<fw::HapticKind>{fw::HapticKind::selection});

    in.harness.keySettled(Qt::Key_Backspace);
    EXPECT_EQ(otp->property("text").toString(), "12345");
    // Completing the same code a second time reports it again, so the list holds two equal
    // entries.
    in.type("6");
    EXPECT_EQ(in.codes(), QStringList({"123456", "123456"}));

    // Under reduced motion the caret stands still.
    in.harness.keySettled(Qt::Key_Backspace);
    fw::MotionSettings::instance().setReduced(true);
    in.harness.settle(2);
    EXPECT_FALSE(otp->property("blinking").toBool());
    // The setting is shared by the whole process, so it is put back for the tests that follow.
    fw::MotionSettings::instance().setReduced(false);
}

TEST(PhoneField, ANationalNumberWithItsZeroShowsGrouped) {
    Inputs in;
    in.harness.click(in.find("phone"));
    // Eleven keys, of which the leading 0 is dropped; the ten left are grouped 3-3-4.
    in.type("07501234567");
    auto* input = findItem(in.find("phone"), "fieldInput");
    EXPECT_EQ(input->property("text").toString(), "750 123 4567");
    in.type("8");  // an eleventh digit is not kept
    EXPECT_EQ(input->property("text").toString(), "750 123 4567");
}

// U+2066 and U+2069 isolate the number as left-to-right text. Western digits need no more, but a
// space between Arabic-Indic digits takes a right-to-left direction under the bidi rules and would
// swap the groups, so that case expects a left-to-right mark (U+200E) at both sides of each space.
TEST(PhoneField, TheExampleNumberFollowsTheDigitStyleAndKeepsItsGroupsLeftToRight) {
    const QString lrm(QChar(0x200E));
    const struct {
        const char* numerals;
        QString hint;
    } cases[] = {
        {"western", QString::fromUtf8("\u2066750 123 4567\u2069")},
        {"eastern", QString::fromUtf8("\u2066٧٥٠") + lrm + ' ' + lrm + QString::fromUtf8("١٢٣") + lrm + ' ' + lrm +
                        QString::fromUtf8("٤٥٦٧\u2069")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numerals);
        // A new page for each style, as the preference is handed over at construction.
        Inputs in({{kNumeralsPrefKey, QString::fromLatin1(c.numerals)}});
        EXPECT_EQ(in.find("phone")->property("hint").toString().toStdString(), c.hint.toStdString());
    }
}

TEST(PasswordField, TheEyeButtonNamesWhatItWillDo) {
    Inputs in;
    auto* toggle = findItem(in.find("password"), "passwordToggle");
    auto* input = findItem(in.find("password"), "fieldInput");
    EXPECT_EQ(toggle->property("tip").toString(), "Show password");
    EXPECT_EQ(input->property("echoMode").toInt(), 2);  // TextInput.Password
    in.harness.click(toggle);
    in.harness.settle(2);
    EXPECT_EQ(toggle->property("tip").toString(), "Hide password");
    // 0 is TextInput.Normal: the text is shown as typed.
    EXPECT_EQ(input->property("echoMode").toInt(), 0);
}
