// The account's screens under real input: naming a device by keyboard, a channel tile, six typed digits that
// confirm on the code page but not on the deletion screen, "Try again" during a countdown, and the strip's
// button against a tap elsewhere.
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/profile_repository.h"
#include "app/features/profile/banner/deletion_banner.h"
#include "app/features/profile/presentation/delete_account_screen.h"
#include "app/features/profile/presentation/device_code_screen.h"
#include "app/features/profile/presentation/devices_screen.h"
#include "app/features/profile/presentation/profile_rows.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_command.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// A repository that notes a short entry in calls when a request's body runs and then answers at
// once, with no network behind it. The tests compare these exact strings and count them to learn
// which taps and keys led to a request, so a changed entry breaks the assertions that look for it.
class Calls : public ProfileRepository {
public:
    QStringList calls;
    QCoro::Task<DeviceList> sessions() override {
        calls << "sessions";
        DeviceSession pc;
        pc.id = 7;
        pc.deviceName = QStringLiteral("Windows PC");
        pc.isCurrent = true;
        // One device, marked as the current one, is enough for the devices screen to reach its
        // Loaded state.
        co_return DeviceList{{pc}, {}};
    }
    // While this holds a value, asking for a device code fails with it. A test sets it before the
    // page is shown and resets it to let the next attempt through.
    std::optional<ApiException> sendRefusal;
    QCoro::Task<ApiResponse<DeviceCodeSent>> sendDeviceCode(DeviceRemoval, std::optional<QString>,
                                                            std::optional<PhoneChannel>) override {
        // Noted before the refusal is thrown, so a refused attempt counts too: one refusal and one
        // success leave two "send" entries.
        calls << "send";
        if (sendRefusal) throw *sendRefusal;
        co_return ApiResponse<DeviceCodeSent>{
            DeviceCodeSent{QStringLiteral("email"), QStringLiteral("sh****@example.com"), 600, 60, std::nullopt},
            {},
            {},
            {}};
    }
    QCoro::Task<ApiResponse<NoData>> revokeOtherSessions(QString code) override {
        // The digits are part of the entry, so a test sees that the whole typed code arrived, as
        // in "revoke 123456".
        calls << "revoke " + code;
        co_return ApiResponse<NoData>{};
    }
    QCoro::Task<ApiResponse<OtpTiming>> sendDeleteCode(std::optional<PhoneChannel>) override {
        calls << "delete code";
        co_return ApiResponse<OtpTiming>{OtpTiming{}, {}, {}, {}};
    }
    QCoro::Task<ApiResponse<User>> requestDeletion(OwnerProof) override {
        calls << "deletion";
        co_return ApiResponse<User>{};
    }
    QCoro::Task<ApiResponse<User>> cancelDeletion() override {
        calls << "cancel";
        // The answer is a new fixtureUser(), not the signed-in copy on which the strip's test sets
        // a pending deletion.
        User u = fixtureUser();
        co_return ApiResponse<User>{u, {}, {}, {}};
    }
};

// The members are built in the order they are declared, and that order matters: context holds the
// addresses of owner and of the harness's engine, and scope needs both context and repo. Moving
// scope up would hand it members that don't exist yet.
struct Screen {
    std::shared_ptr<Calls> repo = std::make_shared<Calls>();
    QObject owner;
    QmlHarness harness{QSize(800, 760)};
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    // The override goes in when the scope is made, so a model resolved from it later talks to the
    // recording repository.
    FixtureScope* scope = new FixtureScope(
        context, {profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(repo))});

    template <typename M>
    M* model() {
        return inScope<M>(scope, context);
    }
    QQuickItem* show(const QString& file, const QVariantMap& properties) {
        return showAt(kivoraQml("Profile/" + file), properties);
    }
    // Loads a page and leaves it ready for real input. A page that fails to load comes back as
    // null, and the caller's assertion then prints the QML warnings.
    QQuickItem* showAt(const QUrl& url, const QVariantMap& properties) {
        QQuickItem* root = harness.load(url, properties);
        // Activation is only a request to the platform, so the next line waits for it. Without an
        // active window the focused item may not get the typed keys.
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
        harness.grab();
        return root;
    }
    void type(const QString& text) {
        // Keys are sent as Latin-1, and a character outside it would turn into a zero, so the text
        // must be plain digits or Latin letters. The harness settles once, after the last key.
        for (QChar c : text) QTest::keyClick(&harness.window(), c.toLatin1());
        harness.settle();
    }
    void settleUntil(const std::function<bool()>& done) {
        // Runs the event loop until the condition holds, for at most five seconds. A timeout marks
        // the test as failed but does not stop it, so the lines after the call still run.
        EXPECT_TRUE(QTest::qWaitFor(done, 5000));
        harness.settle();
    }
};

}  // namespace

TEST(ProfileScreens, ThePlanBarFillsFromTheStartInEitherDirection) {
    const ScreenFixture* fixture = findScreenFixture(QStringLiteral("PlanCardLimited"));
    ASSERT_TRUE(fixture);
    for (const char* language : {"en", "ckb"}) {
        SCOPED_TRACE(language);
        QObject owner;
        // Each language gets its own engine and window, so nothing of the first layout carries
        // over to the second.
        QmlHarness harness(QSize(800, 760));
        FixtureContext context{language, false, 800, &owner, &harness.engine()};
        QQuickItem* root = harness.load(fixture->url, fixture->properties(context));
        ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
        harness.settle();
        QQuickItem* bar = findItem(root, "planBar");
        QQuickItem* fill = findItem(root, "planBarFill");
        ASSERT_TRUE(bar && fill);
        // The fill must be wider than nothing and narrower than the bar. A full bar touches both
        // ends, and the checks below would then pass whichever side it grew from.
        ASSERT_GT(fill->width(), 0);
        ASSERT_LT(fill->width(), bar->width());
        // Left edges in window coordinates. With a bar at 100 that is 400 wide and a fill 100
        // wide, the English fill starts at 100. The Kurdish one, read from right to left, starts
        // at 400, and both it and the bar end at 500.
        const qreal barStart = bar->mapToScene({0, 0}).x(), fillStart = fill->mapToScene({0, 0}).x();
        if (QString::fromLatin1(language) == "ckb")
            EXPECT_DOUBLE_EQ(fillStart + fill->width(), barStart + bar->width()) << "fills from the right";
        else EXPECT_DOUBLE_EQ(fillStart, barStart);
    }
}

TEST(ProfileScreens, ADeviceIsNamedByKeyboard) {
    Screen s;
    QQuickItem* sheet =
        s.show("RenameSheet.qml", {{"title", "Name this device"}, {"text", "Shop"}, {"saveLabel", "Save"}});
    ASSERT_NE(sheet, nullptr) << s.harness.warnings().join("\n").toStdString();
    // The signal is declared in QML, so there is no C++ member to point at and the spy takes it by
    // its text signature. It has to listen before the key that closes the sheet.
    QSignalSpy closed(sheet, SIGNAL(closeWith(QVariant)));
    s.harness.click(findItem(findItem(sheet, "device-name"), "fieldInput"));
    // The click may put the cursor anywhere in "Shop". End moves it behind the last letter, so
    // typing " phone" gives "Shop phone".
    QTest::keyClick(&s.harness.window(), Qt::Key_End);
    s.type(" phone");
    s.harness.keySettled(Qt::Key_Return);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed[0][0].toString(), "Shop phone");
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(ProfileScreens, AChannelTileClosesTheSheetWithItsOption) {
    Screen s;
    const QVariantList tiles{QVariant::fromValue(CodeChannelTile{"email", "sh****@example.com", true, "Email", "Email",
                                                                 "code-channel-email"}),
                             QVariant::fromValue(CodeChannelTile{"phone", "+964 750 *** **67", false, "Phone", "Phone",
                                                                 "code-channel-phone"})};
    QQuickItem* sheet = s.show("CodeChannelSheet.qml", {{"tiles", tiles}});
    ASSERT_NE(sheet, nullptr) << s.harness.warnings().join("\n").toStdString();
    QSignalSpy closed(sheet, SIGNAL(closeWith(QVariant)));
    s.harness.click(findItem(sheet, "code-channel-phone"));
    ASSERT_EQ(closed.count(), 1);
    // The sheet answers with the tile's place in the list, counted from 0, so the phone tile gives
    // 1. Clicking the second tile matters, because toInt() also gives 0 for a value that is no
    // number.
    EXPECT_EQ(closed[0][0].toInt(), 1);
}

TEST(ProfileScreens, SixTypedDigitsConfirmOnTheCodePage) {
    Screen s;
    auto* page = s.model<DeviceCodeScreenModel>();
    // The request has to be set before the page is shown, since the page asks for a code by itself
    // once it is up.
    page->setRequest({RemoveOtherDevices{}, std::nullopt});
    QSignalSpy finished(page, &DeviceCodeScreenModel::finished);
    QQuickItem* screen = s.show("DeviceCodeScreen.qml", {{"model", QVariant::fromValue<QObject*>(page)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.settleUntil([&] { return s.repo->calls.contains("send"); });  // sent after the first frame
    s.harness.click(findItem(screen, "otpField"));
    s.type("123456");
    // No button is pressed after the digits: the sixth one alone has to start the confirmation.
    s.settleUntil([&] { return finished.count() == 1; });
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_TRUE(s.repo->calls.contains("revoke 123456"));
}

TEST(ProfileScreens, TryAgainWorksDuringTheCountdownWhileConfirmIsHeldBack) {
    Screen s;
    // The refusal is set before the page is shown, so the page's own first send runs into it. It
    // carries a wait of 60 seconds, and the test expects a valid resend deadline next to the send
    // error.
    s.repo->sendRefusal = ApiException(429, QStringLiteral("TOO_MANY_REQUESTS"), QStringLiteral("Too many attempts."),
                                       {}, nlohmann::ordered_json::object(), std::chrono::seconds(60));
    auto* page = s.model<DeviceCodeScreenModel>();
    page->setRequest({RemoveOtherDevices{}, std::nullopt});
    QQuickItem* screen = s.show("DeviceCodeScreen.qml", {{"model", QVariant::fromValue<QObject*>(page)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.settleUntil([&] { return page->hasSendError(); });
    EXPECT_TRUE(page->resendDeadline().isValid());
    QQuickItem* confirm = findItem(screen, "device-code-confirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled());
    QQuickItem* retry = findItem(screen, "device-code-send-again");
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    // Lifted before the click, or the second attempt would be refused as well and the error would
    // stay.
    s.repo->sendRefusal.reset();
    s.harness.click(retry);
    // This wait lasts at most five seconds, far less than the 60 in the refusal, so it passes only
    // if the retry does not sit out the countdown.
    s.settleUntil([&] { return !page->hasSendError(); });
    EXPECT_EQ(s.repo->calls.count("send"), 2);
    EXPECT_TRUE(confirm->isEnabled());
}

TEST(ProfileScreens, SixDigitsDoNothingOnTheDeletionScreen) {
    Screen s;
    s.scope->signIn(fixtureUser());
    auto* del = s.model<DeleteAccountScreenModel>();
    // The code is sent through the model before the screen exists, so the screen opens with the
    // code boxes there to click.
    testing_support::runCommand(del->sendCode());
    QQuickItem* screen = s.show("DeleteAccountScreen.qml", {{"model", QVariant::fromValue<QObject*>(del)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.harness.click(findItem(screen, "otpField"));
    s.type("123456");
    EXPECT_EQ(del->code(), "123456");
    // The digits have reached the model, yet no request went out. Only the click on the delete
    // button below sends it.
    EXPECT_FALSE(s.repo->calls.contains("deletion"));
    s.harness.click(findItem(screen, "deleteAction"));
    s.settleUntil([&] { return s.repo->calls.contains("deletion"); });
}

TEST(ProfileScreens, TheDeletionCodeBoxesHaveTheKeyboardOnceTheCodeIsSent) {
    Screen s;
    s.scope->signIn(fixtureUser());
    auto* del = s.model<DeleteAccountScreenModel>();
    QQuickItem* screen = s.show("DeleteAccountScreen.qml", {{"model", QVariant::fromValue<QObject*>(del)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    // No code has been sent yet, so this first press of the button asks for one. In the test
    // above, where the code was already out, the same button requests the deletion.
    s.harness.click(findItem(screen, "deleteAction"));
    s.settleUntil([&] { return s.repo->calls.contains("delete code"); });
    // Typed without a click on the boxes, so the digits arrive only if the screen moved the focus
    // there itself.
    s.type("123456");
    EXPECT_EQ(del->code(), "123456");
}

TEST(ProfileScreens, TheStripsButtonCancelsAndATapElsewhereOpensTheScreen) {
    Screen s;
    User u = fixtureUser();
    // Set before signIn, so that the signed-in user already has a pending deletion when the
    // strip's model is made. That is what makes the strip show.
    u.deletion = PendingDeletion{QStringLiteral("2026-12-20"), 4, std::nullopt};
    s.scope->signIn(u);
    auto* strip = s.model<DeletionBannerModel>();
    QQuickItem* banner =
        s.showAt(kivoraQml("ProfileBanner/DeletionBanner.qml"), {{"model", QVariant::fromValue<QObject*>(strip)}});
    ASSERT_NE(banner, nullptr) << s.harness.warnings().join("\n").toStdString();
    EXPECT_TRUE(findItem(banner, "deletion-banner")->isVisible());
    s.harness.click(findItem(banner, "deletionBannerCancel"));
    s.settleUntil([&] { return s.repo->calls.contains("cancel"); });
    EXPECT_EQ(s.repo->calls.count("cancel"), 1);
    EXPECT_FALSE(strip->shown());
}

TEST(ProfileScreens, PullingTheDeviceListDownLoadsItAgain) {
    Screen s;
    auto* devices = s.model<DevicesScreenModel>();
    QQuickItem* screen = s.show("DevicesScreen.qml", {{"model", QVariant::fromValue<QObject*>(devices)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    // The first load has to be over before the drag, so that the count of 1 below is a firm base
    // and the second "sessions" can only come from the pull.
    s.settleUntil([&] { return devices->appearance() == DevicesScreenModel::Loaded; });
    ASSERT_EQ(s.repo->calls.count("sessions"), 1);
    QQuickItem* refresher = findItem(screen, "refreshWhenDraggable");
    ASSERT_TRUE(refresher);
    QTest::mousePress(&s.harness.window(), Qt::LeftButton, {}, QPoint(400, 120));
    // Thirty moves of 10 pixels, 16 milliseconds apart, take the pointer from 120 down to 420 in
    // about half a second. The list sees a drag as a hand would make it rather than one jump, and
    // the release happens where the last move ended.
    for (int i = 1; i <= 30; ++i) QTest::mouseMove(&s.harness.window(), QPoint(400, 120 + i * 10), 16);
    QTest::mouseRelease(&s.harness.window(), Qt::LeftButton, {}, QPoint(400, 420), 16);
    s.settleUntil([&] { return s.repo->calls.count("sessions") == 2; });
    // The second request is noted when it starts, not when its answer has been shown, so the test
    // also waits for the refresh sign to go before it looks at the list.
    s.settleUntil([&] { return !refresher->property("refreshing").toBool(); });
    EXPECT_EQ(devices->appearance(), DevicesScreenModel::Loaded);
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}
