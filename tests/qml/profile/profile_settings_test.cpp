// The profile tab and its settings screens under real input: a discoverable switch by mouse and its row by Tab and
// Space, Enter on a sheet row, the Google sheet's Close, the photo sheet with and without "Remove photo", six digits
// confirming a contact, the password's show toggle, a help card opened and closed, and a clicked about link that
// opens only a web page.
#include "app/core/config/remote_config.h"
#include "app/core/session/profile_repository.h"
#include "app/core/utils/links.h"
#include "app/features/profile/presentation/about_screen.h"
#include "app/features/profile/presentation/change_contact_screen.h"
#include "app/features/profile/presentation/help_screen.h"
#include "app/features/profile/presentation/profile_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/run_command.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Records the requests of the settings screens as text and answers them at once. Loading the plan
// is left out of the record, so the tests that count entries or read the first one see only what
// the user's input caused.
class Calls : public ProfileRepository {
public:
    QStringList calls;
    QCoro::Task<User> update(nlohmann::ordered_json fields) override {
        // The fields are written as compact JSON in the order they were added, which makes the
        // whole request one comparable string, such as update {"discoverable_by_phone":false}.
        calls << QString::fromStdString("update " + fields.dump());
        // The answer is the plain fixture user whatever was sent, so the tests check the request
        // itself and not a changed profile.
        co_return fixtureUser();
    }
    QCoro::Task<ApiResponse<OtpTiming>> requestEmailChange(QString email) override {
        calls << "code " + email;
        co_return ApiResponse<OtpTiming>{OtpTiming{}, {}, {}, {}};
    }
    QCoro::Task<User> confirmEmailChange(QString code) override {
        calls << "confirm " + code;
        co_return fixtureUser();
    }
    QCoro::Task<PlanInfo> plan() override { co_return PlanInfo{}; }
};

// A coroutine that takes its value as a parameter keeps its own copy for as long as it runs.
// Written as a lambda with a capture, it would read from the lambda object, which may be gone by
// then.
QCoro::Task<std::optional<AboutInfo>> aboutValue(std::optional<AboutInfo> v) { co_return v; }
// Answers that there are no entries. The help screen still has to show cards, since its test opens
// help-card-0 and compares it with help-card-1.
QCoro::Task<std::optional<QList<FaqEntry>>> noFaq() { co_return std::nullopt; }

struct Screen {
    std::shared_ptr<Calls> repo = std::make_shared<Calls>();
    QObject owner;
    QmlHarness harness{QSize(800, 900)};
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    // Declared last because its initializer uses repo and context, which must be built by then.
    FixtureScope* scope;

    // The repository, app config, about text and questions are all replaced, so no page here waits
    // for a server. The about lambda captures by value because it runs later, when the
    // constructor's parameter no longer exists.
    explicit Screen(std::optional<AboutInfo> about = std::nullopt)
        : scope(new FixtureScope(
              context, {profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(repo)),
                        loadedAppConfigProvider.overrideWithValue(std::optional<AppConfig>()),
                        aboutInfoProvider.overrideWith([about](fw::Ref&, const QString&) { return aboutValue(about); }),
                        faqProvider.overrideWith([](fw::Ref&, const QString&) { return noFaq(); })})) {
        // Signed in before a test can ask for a model or load a page, so both start out with a
        // user.
        scope->signIn(fixtureUser());
    }
    template <typename M>
    M* model() {
        return inScope<M>(scope, context);
    }
    QQuickItem* show(const QString& file, const QVariantMap& properties = {}) {
        QQuickItem* root = harness.load(kivoraQml("Profile/" + file), properties);
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
        return root;
    }
    void settleUntil(const std::function<bool()>& done) {
        // Runs the event loop for at most five seconds. A timeout fails the test but lets it go
        // on, so a later assertion may fail for the same reason.
        EXPECT_TRUE(QTest::qWaitFor(done, 5000));
        harness.settle();
    }
    void type(const QString& text) {
        for (QChar c : text) QTest::keyClick(&harness.window(), c.toLatin1());
        harness.settle();
    }
};

}  // namespace

TEST(ProfileSettings, DiscoverableSwitchesByMouseAndByKeyboard) {
    Screen s;
    QQuickItem* screen =
        s.show("ProfileScreen.qml", {{"model", QVariant::fromValue<QObject*>(s.model<ProfileScreenModel>())}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    QQuickItem* byPhone = findItem(screen, "profile-find-phone");
    ASSERT_NE(byPhone, nullptr) << s.harness.warnings().join("\n").toStdString();
    // The list scrolls the row into the window for the click.
    auto* list = qobject_cast<QQuickItem*>(findItem(screen, "profileList"));
    ASSERT_NE(list, nullptr);
    auto* content = list->property("contentItem").value<QQuickItem*>();
    // The row's place is measured inside the list's content, so it does not depend on how far the
    // list is scrolled. Taking off 100 leaves the row 100 pixels below the top: a row at 900 gives
    // a contentY of 800.
    list->setProperty("contentY", byPhone->mapToItem(content, QPointF(0, 0)).y() - 100);
    s.harness.settle();
    s.harness.click(findItem(byPhone, "settingsTileTrailing"));
    // Waiting for a size of exactly one also shows that opening the screen recorded nothing before
    // the click.
    s.settleUntil([&] { return s.repo->calls.size() == 1; });
    EXPECT_EQ(s.repo->calls[0], "update {\"discoverable_by_phone\":false}");

    // Tab moves along the rows; Space on the e-mail row toggles it.
    QQuickItem* byEmail = findItem(screen, "profile-find-email");
    // Sixty presses are a limit, so a row that never gets the focus ends the loop instead of
    // hanging the test. The assertion after it then names the item where the focus stopped.
    for (int i = 0; i < 60 && s.harness.focusedObjectName() != "profile-find-email"; ++i)
        s.harness.keySettled(Qt::Key_Tab);
    ASSERT_EQ(s.harness.focusedObjectName(), "profile-find-email");
    ASSERT_NE(byEmail, nullptr);
    s.harness.keySettled(Qt::Key_Space);
    s.settleUntil([&] { return s.repo->calls.size() == 2; });
    EXPECT_EQ(s.repo->calls[1], "update {\"discoverable_by_email\":false}");

    // Further along, Enter on "Contact support" opens its sheet.
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    for (int i = 0; i < 60 && s.harness.focusedObjectName() != "profile-contact"; ++i)
        s.harness.keySettled(Qt::Key_Tab);
    ASSERT_EQ(s.harness.focusedObjectName(), "profile-contact");
    s.harness.keySettled(Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_TRUE(opened[0][1].toUrl().toString().endsWith("ContactSupportSheet.qml"));
    // No sheet is on screen to be closed, so the test ends the request itself, under the number
    // that came with the signal.
    host.finishDismissed(opened[0][0].toInt());
    s.harness.settle();
    // The host is a local object, so the global pointer is cleared before it goes. Otherwise a
    // later test could reach a host that no longer exists.
    fw::setRootSheetHost(nullptr);
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(ProfileSettings, TheGoogleSheetCloses) {
    Screen s;
    QQuickItem* sheet =
        s.show("ProviderSheet.qml",
               {{"title", "Google"}, {"message", "You can sign in with Google."}, {"closeLabel", "Close"}});
    ASSERT_NE(sheet, nullptr) << s.harness.warnings().join("\n").toStdString();
    QSignalSpy dismissed(sheet, SIGNAL(dismiss()));
    s.harness.click(findItem(sheet, "providerSheetClose"));
    EXPECT_EQ(dismissed.count(), 1);
}

TEST(ProfileSettings, ThePhotoSheetOffersRemovalOnlyWithAPhoto) {
    for (const bool hasPhoto : {false, true}) {
        Screen s;
        QQuickItem* sheet = s.show("PhotoSheet.qml", {{"hasPhoto", hasPhoto}});
        ASSERT_NE(sheet, nullptr) << s.harness.warnings().join("\n").toStdString();
        QSignalSpy closed(sheet, SIGNAL(closeWith(QVariant)));
        // The row exists in both cases and only its visibility changes, so it can be looked up
        // even without a photo.
        EXPECT_EQ(findItem(sheet, "photoRemove")->isVisible(), hasPhoto);
        s.harness.click(findItem(sheet, hasPhoto ? "photoRemove" : "photoGallery"));
        ASSERT_EQ(closed.count(), 1);
        EXPECT_EQ(closed[0][0].toString(), hasPhoto ? "remove" : "gallery");
    }
}

TEST(ProfileSettings, SixDigitsConfirmANewAddress) {
    Screen s;
    auto* model = s.model<ChangeContactScreenModel>();
    // The pattern picks the e-mail form and must be set before the page loads, because the test
    // then looks for the changeContactEmail field.
    model->setPattern("/profile/email");
    QQuickItem* screen = s.show("ChangeContactScreen.qml", {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.harness.click(findItem(findItem(screen, "changeContactEmail"), "fieldInput"));
    s.type("new@example.com");
    s.harness.keySettled(Qt::Key_Return);
    // The code boxes belong to the second step, which comes once the request for a code has been
    // answered. Clicking earlier could miss them.
    s.settleUntil([&] { return model->codeStep(); });
    // value(0) gives an empty string when nothing was recorded, so a missing request shows up as a
    // failed comparison and not as a crash.
    EXPECT_EQ(s.repo->calls.value(0), "code new@example.com");
    s.harness.click(findItem(screen, "otpField"));
    s.type("123456");
    s.settleUntil([&] { return s.repo->calls.contains("confirm 123456"); });
}

TEST(ProfileSettings, TheKeyboardGoesFromTheAddressToTheCodeBoxesWithoutAClick) {
    Screen s;
    auto* model = s.model<ChangeContactScreenModel>();
    model->setPattern("/profile/email");
    QQuickItem* screen = s.show("ChangeContactScreen.qml", {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    // Nothing is clicked first: the address field must take the focus when the page opens. The
    // digits further down rely in the same way on the focus moving to the boxes.
    s.type("new@example.com");
    s.harness.keySettled(Qt::Key_Return);
    s.settleUntil([&] { return model->codeStep(); });
    EXPECT_EQ(s.repo->calls.value(0), "code new@example.com");
    s.type("123456");
    s.settleUntil([&] { return s.repo->calls.contains("confirm 123456"); });
}

TEST(ProfileSettings, ThePasswordShowsWithItsToggle) {
    Screen s;
    QQuickItem* screen = s.show("ChangePasswordScreen.qml");
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    QQuickItem* field = findItem(screen, "changePasswordNew");
    ASSERT_NE(field, nullptr);
    QQuickItem* input = findItem(field, "fieldInput");
    // The mode is read as a plain number: 2 is TextInput.Password, which shows dots, and 0 is
    // TextInput.Normal, which shows the text.
    EXPECT_EQ(input->property("echoMode").toInt(), 2) << "hidden at first";
    s.harness.click(findItem(field, "passwordToggle"));
    EXPECT_EQ(input->property("echoMode").toInt(), 0);
}

TEST(ProfileSettings, AHelpCardOpensAndCloses) {
    Screen s;
    QQuickItem* screen =
        s.show("HelpScreen.qml", {{"model", QVariant::fromValue<QObject*>(s.model<HelpScreenModel>())}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    QQuickItem* card = findItem(screen, "help-card-0");
    ASSERT_NE(card, nullptr) << s.harness.warnings().join("\n").toStdString();
    QQuickItem* answer = findItem(card, "helpCardAnswer");
    EXPECT_FALSE(answer->isVisible());
    s.harness.click(findItem(card, "helpCardHead"));
    EXPECT_TRUE(answer->isVisible());
    EXPECT_FALSE(findItem(findItem(screen, "help-card-1"), "helpCardAnswer")->isVisible()) << "each card on its own";
    s.harness.click(findItem(card, "helpCardHead"));
    EXPECT_FALSE(answer->isVisible());
}

TEST(ProfileSettings, AClickedAboutLinkOpensOnlyAWebPage) {
    AboutInfo about;
    // The blank line makes two paragraphs, which the screen shows as aboutBlock0 and aboutBlock1,
    // one link in each.
    about.description = QStringLiteral("[Web](https://kivora.example/about)\n\n[Mail](mailto:hello@kivora.example)");
    Screen s(about);
    QList<QUrl> launched;
    const auto saved = Links::launch;
    Links::launch = [&](const QUrl& u, LaunchMode) {
        launched.append(u);
        return true;
    };
    auto* model = s.model<AboutScreenModel>();
    // The text arrives first and its document is ready later. Both are awaited before the page
    // loads, so the blocks exist when they are looked up.
    s.settleUntil([&] { return model->about().has_value() && model->documentReady(); });
    QQuickItem* screen = s.show("AboutScreen.qml", {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(screen, nullptr) << s.harness.warnings().join("\n").toStdString();
    for (const char* name : {"aboutBlock0", "aboutBlock1"}) {
        QQuickItem* text = findItem(screen, name);
        ASSERT_NE(text, nullptr) << name;
        // The first point of the block that is a link.
        QPointF at;
        // Walks along the middle of the block in steps of 2 pixels and stops at the first link.
        // Starting at 1 matters: a point at 0, 0 counts as null, while one found here has an x of
        // at least 1 and so ends the loop.
        for (qreal x = 1; x < text->width() && at.isNull(); x += 2) {
            QString link;
            // linkAt is called by name because the text item's C++ class is not public. It gives
            // an empty string where there is no link.
            QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                      Q_ARG(qreal, text->height() / 2));
            if (!link.isEmpty()) at = QPointF(x, text->height() / 2);
        }
        ASSERT_FALSE(at.isNull()) << name;
        QTest::mouseClick(&s.harness.window(), Qt::LeftButton, {}, text->mapToScene(at).toPoint());
        s.harness.settle();
    }
    // Put back before the final checks, so a wrong count does not leave later tests with a
    // launcher that writes to a list that is gone.
    Links::launch = saved;
    // Both links were clicked, so a single launch means that one of the clicks was ignored, and
    // the next line shows that the web address got through.
    ASSERT_EQ(launched.size(), 1) << "the mail link stays inert";
    EXPECT_EQ(launched[0], QUrl("https://kivora.example/about"));
}
