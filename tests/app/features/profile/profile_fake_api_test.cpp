// The account's own screens against the fake product API over its socket, with the demo accounts: the devices
// listed, named and signed out by code, signing out everywhere, the welcome introduction marked seen once, a
// deletion asked by code and cancelled from the shell's strip, and a new QR code seen by its reader; the profile
// tab's refresh and discoverable switch, a username-only save, an avatar upload, a phone change by code, a password
// change, and the about record and questions in the interface's language.
#include "app/core/images/image_compression.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/online_status.h"
#include "app/core/network/qt_transport.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/session/confirm_sign_out.h"
#include "app/core/session/my_qr.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/welcome_intro.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/features/profile/banner/deletion_banner.h"
#include "app/features/profile/presentation/about_screen.h"
#include "app/features/profile/presentation/change_contact_screen.h"
#include "app/features/profile/presentation/change_password_screen.h"
#include "app/features/profile/presentation/delete_account_screen.h"
#include "app/features/profile/presentation/device_code_screen.h"
#include "app/features/profile/presentation/edit_profile_screen.h"
#include "app/features/profile/presentation/help_screen.h"
#include "app/features/profile/presentation/plan_card.h"
#include "app/features/profile/presentation/profile_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"
#include <QImage>
#include <QTemporaryDir>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::CommandWatch;
using testing_support::runCommand;
using testing_support::runTask;

// Answers every check with Wi-Fi, so the client's view of the connection does not depend on the
// machine running the tests. It goes on saying Wi-Fi after a test has stopped the server, so there
// only the failing request shows that the service is gone.
class Online : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

// One signed-in account against one fake server. The order of the fields matters: they are
// destroyed from the last to the first, so the container and the models' providers go while the
// stores, the product and the server they talk to still exist.
struct Demo {
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    testing_support::TestSession parts;
    std::unique_ptr<fw::ProviderContainer> container;
    QString token;

    // Signs in for real over the socket, so the login must be one of the demo accounts. These are
    // added before the client is built, because the login below is already answered from them.
    explicit Demo(const QString& login) {
        EXPECT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->auth().addDemoAccounts();
        // Only the edges are replaced: tokens and the cleaner come from the test session and the
        // preferences live in memory. The transport is the Qt one and the base address is the fake
        // server's, so each call of the repositories becomes a recorded HTTP request.
        container = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(parts.tokens)),
            accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(parts.cleaner)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
            transportProvider.overrideWithValue(std::shared_ptr<Transport>(std::make_shared<QtTransport>())),
            apiBaseUrlProvider.overrideWithValue(server.apiUrl()),
            connectivityMonitorProvider.overrideWithValue(
                std::shared_ptr<ConnectivityMonitor>(std::make_shared<Online>())),
            outboxItemsProvider.overrideWith([](fw::Ref&, fw::StreamSink<QList<OutboxItem>> sink) {
                // One empty list gives the outbox's readers a value at once. The handle returned
                // is an empty one, as there is no source behind the stream.
                sink.add({});
                return fw::StreamHandle();
            }),
        });
        auto session = testing_support::TestSession::settled(*container);
        // The login only fetches the answer; handing it to the session is what signs the container
        // in. The inner task has to end first, as its result is the argument of the outer one.
        runTask(session->signIn(
            runTask(container->read(authRepositoryProvider)->login(login, fake_api::AuthRoutes::kDemoPassword))));
        // The token the client now sends.
        runTask(repo()->plan());
        // The bearer is read off the last recorded request, which is why a plan call is made just
        // before: the login went out before there was a session. Tests compare this token with
        // what the server still accepts.
        token = server.requests().last().bearer();
        EXPECT_FALSE(token.isEmpty());
    }
    std::shared_ptr<ProfileRepository> repo() { return container->read(profileRepositoryProvider); }
    std::optional<User> user() { return container->read(sessionProvider.notifier())->user(); }
    // Counts requests of any method whose path is exactly this one, so "/api/v1/me" does not count
    // a call to "/api/v1/me/plan". Tests that need the number of new calls take a count first and
    // compare with it.
    int requestsTo(const QByteArray& path) const {
        int n = 0;
        for (const auto& r : server.requests()) n += r.rawPath == path;
        return n;
    }

    // The code page for a removal, driven as the user would: the code goes out, six digits confirm.
    bool removeByCode(DeviceRemoval removal, std::optional<CodeChannelOption> option) {
        // The page lives for this call only, so a second removal starts without the code or the
        // destination of the first.
        DeviceCodeScreenModel page;
        page.setContainer(container.get());
        // The request has to be set before start, which sends the code for that removal. Without
        // an option the choice of channel is left to the page and the service.
        page.setRequest({removal, option});
        QSignalSpy finished(&page, &DeviceCodeScreenModel::finished);
        page.start();
        // An idle page alone would not prove that a code went out, so the wait also needs a
        // destination to show.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page.sending() && !page.destination().isEmpty(); }, 20000));
        page.editCode(fake_api::AuthRoutes::kCode);
        runCommand(page.confirm());
        // The count is checked first, so the first signal is read only when it exists. A page that
        // finishes twice, or with false, counts as a failed removal.
        return finished.count() == 1 && finished[0][0].toBool();
    }
};

// Returns a pointer into the given list, or null when no session matches. The pointer is good only
// until that list is changed or assigned again, so callers look the session up anew after each
// reload.
const DeviceSession* sessionNamed(const DeviceList& list, const QString& deviceName) {
    for (const auto& s : list.sessions)
        if (s.deviceName == deviceName) return &s;
    return nullptr;
}

}  // namespace

TEST(ProfileFakeApi, DevicesAreListedNamedAndSignedOutByCode) {
    Demo d(QStringLiteral("shilan@example.com"));
    // Issued straight on the server, past the client, so the account gets one more device whose
    // token the test can probe with accepts.
    const QString laptop = d.product->auth().issueToken(1);
    DeviceList list = runTask(d.repo()->sessions());
    ASSERT_EQ(list.sessions.size(), 4);  // this one, the laptop, two phones
    // The current device comes first and the laptop second; the removal below relies on that
    // second place.
    EXPECT_TRUE(list.sessions[0].isCurrent);
    EXPECT_FALSE(list.sessions[1].isCurrent);
    ASSERT_EQ(list.codeChannels.size(), 2);
    // The first channel is the e-mail address, masked by the service. The second is the phone,
    // which the removal below picks by its index.
    EXPECT_EQ(list.codeChannels[0].destination, "sh****@example.com");

    const DeviceSession* iphone = sessionNamed(list, QStringLiteral("iPhone 13"));
    ASSERT_NE(iphone, nullptr);
    // The pointer leads into the list that is replaced right after this, so its id is used now and
    // not kept.
    runTask(d.repo()->renameSession(iphone->id, QStringLiteral("Kitchen iPad")));
    list = runTask(d.repo()->sessions());
    // The lookup goes by deviceName, which a rename leaves alone; the new label is in name. That
    // is why the old device name still finds the renamed session.
    EXPECT_EQ(sessionNamed(list, QStringLiteral("iPhone 13"))->name, "Kitchen iPad");

    // One device by a code to the phone: its token is refused from then on.
    ASSERT_TRUE(d.product->accepts(laptop));
    // The id comes from the list as reloaded after the rename. That the right device was hit shows
    // in the laptop's token, accepted before and refused after, and in the list going from four
    // sessions to three.
    EXPECT_TRUE(d.removeByCode(RemoveOneDevice{list.sessions[1].id}, list.codeChannels[1]));
    EXPECT_FALSE(d.product->accepts(laptop));
    EXPECT_EQ(d.product->profile().codeSends.value(QStringLiteral("device_revoke")), 1);
    EXPECT_EQ(runTask(d.repo()->sessions()).sessions.size(), 3);

    // All others, within the first code's wait for its own action: a code of its own goes out.
    const QString tablet = d.product->auth().issueToken(1);
    // With the tablet there are four sessions again, and this removal has to leave one. The
    // channel is left open this time.
    EXPECT_TRUE(d.removeByCode(RemoveOtherDevices{}, std::nullopt));
    EXPECT_FALSE(d.product->accepts(tablet));
    list = runTask(d.repo()->sessions());
    ASSERT_EQ(list.sessions.size(), 1);
    EXPECT_TRUE(list.sessions[0].isCurrent);
    // The token the client itself sends must survive, or the user would be signed out by removing
    // the others.
    EXPECT_TRUE(d.product->accepts(d.token));
}

TEST(ProfileFakeApi, SigningOutEverywhereEndsTheSessionThroughTheCodePage) {
    Demo d(QStringLiteral("soran@example.com"));
    // A second token of the same account lets the test see that the service ends the other devices
    // too, and not only the one asking.
    const QString phone = d.product->auth().issueToken(106);
    EXPECT_TRUE(d.removeByCode(SignOutEverywhere{}, std::nullopt));
    // The first count is of requests that reached the socket, the second of sign-outs the service
    // carried out. Both being one rules out a repeated call as well as a refused one.
    EXPECT_EQ(d.requestsTo("/api/v1/auth/logout-all"), 1);
    EXPECT_EQ(d.product->auth().logoutAlls(), 1);
    // The client's own session has to end along with the server's tokens, or the app would go on
    // as signed in with a token that is refused.
    EXPECT_EQ(d.container->read(sessionProvider), kSignedOut);
    EXPECT_FALSE(d.product->accepts(phone));
    EXPECT_FALSE(d.product->accepts(d.token));
}

TEST(ProfileFakeApi, TheWelcomeSheetShowsOnceAndIsMarkedSeen) {
    Demo d(QStringLiteral("hawre@example.com"));
    // The plan is read once and the same copy goes to both maybeShow calls below. Its introSeen
    // stays false, so the second call has to keep quiet for another reason than the plan it is
    // given.
    const PlanInfo plan = runTask(d.repo()->plan());
    ASSERT_TRUE(plan.welcome);
    EXPECT_FALSE(plan.welcome->introSeen);
    EXPECT_EQ(plan.source, PlanSource::welcome);

    int shown = 0;
    // The sheet is replaced by a counter that returns at once, so the intro's own decision to show
    // is tested without any interface.
    WelcomeIntro intro(*d.container,
                       [&shown](QObject*, WelcomePeriod, std::optional<AfterWelcome>) -> QCoro::Task<void> {
                           ++shown;
                           co_return;
                       });
    QObject screen;
    runTask(intro.maybeShow(&screen, plan.welcome, plan.afterWelcome));
    runTask(intro.maybeShow(&screen, plan.welcome, plan.afterWelcome));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d.requestsTo("/api/v1/me/welcome/seen"), 1);
    // A fresh read of the plan shows that the mark was stored by the service and not just
    // remembered on the device.
    EXPECT_TRUE(runTask(d.repo()->plan()).welcome->introSeen);
}

TEST(ProfileFakeApi, ADeletionByCodeShowsTheStripWhichCancelsIt) {
    Demo d(QStringLiteral("shilan@example.com"));
    // The form and the strip know nothing of each other here and share only the container. What
    // one of them changes reaches the other through the session's user.
    DeleteAccountScreenModel screen;
    screen.setContainer(d.container.get());
    DeletionBannerModel strip;
    strip.setContainer(d.container.get());
    EXPECT_EQ(screen.view(), DeleteAccountScreenModel::Request);
    EXPECT_FALSE(strip.shown());

    // proceed carries out whatever action currently names: first it sends the code, and once a
    // code is out and typed the same call deletes.
    runCommand(screen.proceed());  // "Send code"
    EXPECT_TRUE(screen.codeSent());
    EXPECT_EQ(screen.action(), DeleteAccountScreenModel::DeleteWithCode);
    screen.editCode(fake_api::AuthRoutes::kCode);
    runCommand(screen.proceed());  // "Delete my account"
    ASSERT_TRUE(d.user() && d.user()->deletion);
    EXPECT_EQ(d.user()->deletion->daysLeft, 30);
    EXPECT_EQ(screen.view(), DeleteAccountScreenModel::Scheduled);
    EXPECT_TRUE(strip.shown());
    EXPECT_EQ(strip.text(), "Your account will be deleted in 30 days");

    // Cancelled from the strip alone. The form is not touched, yet it has to go back to its
    // request view, because the user's deletion is gone from the session.
    runCommand(strip.cancel());
    EXPECT_FALSE(strip.shown());
    EXPECT_FALSE(d.user()->deletion);
    EXPECT_EQ(screen.view(), DeleteAccountScreenModel::Request);
    // The spent code is gone: the form asks for a new one.
    EXPECT_EQ(screen.action(), DeleteAccountScreenModel::SendCode);
    EXPECT_EQ(screen.code(), "");
}

TEST(ProfileFakeApi, AGoogleLinkedAccountFallsBackToTheCodeWithoutAGoogleClient) {
    Demo d(QStringLiteral("shno@example.com"));
    DeleteAccountScreenModel screen;
    screen.setContainer(d.container.get());
    // This account is linked, so the form first offers the Google confirmation instead of a code.
    EXPECT_EQ(screen.action(), DeleteAccountScreenModel::ConfirmWithGoogle);
    runCommand(screen.proceed());  // the demo has no Google client: the code, silently
    EXPECT_EQ(screen.action(), DeleteAccountScreenModel::SendCode);
    // Falling back only changes what the button does next. No deletion may be asked before the
    // user has gone through the code.
    EXPECT_EQ(d.requestsTo("/api/v1/me/deletion"), 0);
}

TEST(ProfileFakeApi, AQrResetIsSeenByItsReader) {
    Demo d(QStringLiteral("shilan@example.com"));
    // The subscription is held to the end of the test, as a screen showing the code would hold it.
    // The reset has to reach this reader without being asked again.
    auto reading = d.container->listen(myQrProvider, [](const auto&, const auto&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.container->read(myQrProvider).hasValue(); }, 20000));
    const QString before = d.container->read(myQrProvider).value().qrToken;

    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    QObject profileScreen;
    // The flow waits for the answer of its sheet, so it is started here and only run to its end
    // after the sheet has been answered. Running it to the end at once would block.
    auto flow = confirmQrReset(&profileScreen, *d.container);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1; }, 5000));
    EXPECT_TRUE(opened[0][2].toMap().value("destructive").toBool());
    // The first argument of the signal is the sheet's id, needed to answer that very sheet; true
    // stands for the user's yes.
    host.finish(opened[0][0].toInt(), true);
    runTask(std::move(flow));
    // The host is a local object, so the global pointer is cleared before it is destroyed.
    fw::setRootSheetHost(nullptr);

    EXPECT_EQ(d.product->profile().qrResets, 1);
    // While it reloads, a provider can still hold the old value. The wait therefore needs a value,
    // no load under way and a token other than the old one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto qr = d.container->read(myQrProvider);
            return qr.hasValue() && !qr.isLoading() && qr.value().qrToken != before;
        },
        20000));
    EXPECT_EQ(runTask(d.repo()->qr()).qrToken, d.container->read(myQrProvider).value().qrToken);
}

TEST(ProfileFakeApi, ThePullAsksForTheUserAndThePlanAndTheSwitchPatchesOneKey) {
    Demo d(QStringLiteral("shilan@example.com"));
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    QSignalSpy toasts(&host, &fw::SheetHost::toastRequested);
    PlanCardModel plan;
    plan.setContainer(d.container.get());
    ProfileScreenModel profile;
    profile.setContainer(d.container.get());
    // The card's first load must be over before the counts are taken, or its plan request could be
    // mistaken for the one the pull causes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan.appearance() == PlanCardModel::Shown; }, 20000));
    const int me = d.requestsTo("/api/v1/me"), plans = d.requestsTo("/api/v1/me/plan");
    runCommand(profile.refresh());
    // The plan is asked for by its own reader and may arrive after the refresh has ended, so it is
    // waited for. The user's request is part of the refresh and is checked directly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.requestsTo("/api/v1/me/plan") == plans + 1; }, 20000));
    EXPECT_EQ(d.requestsTo("/api/v1/me"), me + 1);

    runCommand(profile.activate(QStringLiteral("profile-find-phone")));
    const auto& patch = d.server.requests().last();
    EXPECT_EQ(patch.method, "PATCH");
    // Comparing the whole body proves that no other field travels with the switch, so a save
    // cannot overwrite a setting changed elsewhere.
    EXPECT_EQ(patch.json(), (nlohmann::ordered_json{{"discoverable_by_phone", false}}));
    EXPECT_FALSE(d.user()->discoverableByPhone);
    EXPECT_TRUE(toasts.isEmpty());

    // Offline: the switch moves, the toast says why, and it moves back.
    d.server.stop();
    // Watched instead of run to its end, because the moved switch can only be seen while the
    // request is still open.
    CommandWatch offline(profile.activate(QStringLiteral("profile-find-email")));
    bool moved = false;
    for (const ProfileSection& s : profile.sectionList())
        for (const ProfileRow& r : s.rows)
            if (r.key == "profile-find-email") moved = !r.checked;
    EXPECT_TRUE(moved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return offline.ended(); }, 30000));
    EXPECT_EQ(toasts.size(), 1);
    for (const ProfileSection& s : profile.sectionList())
        for (const ProfileRow& r : s.rows)
            if (r.key == "profile-find-email") EXPECT_TRUE(r.checked);
    fw::setRootSheetHost(nullptr);
}

TEST(ProfileFakeApi, AUsernameOnlySaveAndAnAvatarUpload) {
    Demo d(QStringLiteral("shilan@example.com"));
    EditProfileScreenModel edit;
    edit.setContainer(d.container.get());
    QSignalSpy done(&edit, &EditProfileScreenModel::done);
    // The spaces around the name are typed on purpose: trimmed, it equals the stored name, so it
    // must not appear in the body sent below.
    edit.nameField()->setText(QStringLiteral(" Shilan Aziz "));
    edit.usernameText()->setText(QStringLiteral("shilan.new"));
    runCommand(edit.save());
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(d.server.requests().last().json(), (nlohmann::ordered_json{{"username", "shilan.new"}}));
    EXPECT_EQ(d.user()->username, "shilan.new");

    // The photo as the screen sends it, and then served.
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("pick.png"));
    ASSERT_TRUE(picture.save(source));
    // The source is a PNG, so the JPEG name and content type checked below come from this
    // conversion.
    const auto jpeg = runTask(compressToJpeg(source, tempAvatarPath(), 85));
    ASSERT_TRUE(jpeg);
    const User after = runTask(d.repo()->uploadAvatar(*jpeg));
    const auto& uploads = d.product->profile().avatarUploads;
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0].fileName, "avatar.jpg");
    EXPECT_EQ(uploads[0].contentType, "image/jpeg");
    ASSERT_TRUE(after.avatarUrl);
    const QByteArray path = QUrl(*after.avatarUrl).path().toUtf8();
    // The path of the returned address is asked of the product directly, without the socket. The
    // same bytes must come back as were uploaded.
    fake_api::RecordedRequest get;
    get.method = "GET";
    get.rawPath = path;
    const auto served = d.product->handle(get);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, uploads[0].data);
    EXPECT_FALSE(runTask(d.repo()->removeAvatar()).avatarUrl);
}

TEST(ProfileFakeApi, APhoneChangeByCode) {
    Demo d(QStringLiteral("lana@example.com"));
    ChangeContactScreenModel page;
    page.setContainer(d.container.get());
    // The route's pattern decides whether the page changes a phone number or an e-mail address. It
    // is set before anything else is asked of the page.
    page.setPattern(QStringLiteral("/profile/phone"));
    QSignalSpy done(&page, &ChangeContactScreenModel::done);
    EXPECT_EQ(page.title(), "Add phone number");
    // Typed the local way with spaces and a leading zero. The zero gives way to the country code,
    // so 0750 555 1234 is stored as +9647505551234.
    page.address()->setText(QStringLiteral("0750 555 1234"));
    runCommand(page.send());
    ASSERT_TRUE(page.codeStep());
    page.editCode(fake_api::AuthRoutes::kCode);
    runCommand(page.confirm());
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(d.user()->phone, "+9647505551234");
}

TEST(ProfileFakeApi, APasswordChangeToastsTheServersMessage) {
    Demo d(QStringLiteral("soran@example.com"));
    // Another device of the same account, which the password change must sign out while the token
    // in use stays good.
    const QString other = d.product->auth().issueToken(106);
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    QSignalSpy toasts(&host, &fw::SheetHost::toastRequested);
    ChangePasswordScreenModel page;
    page.setContainer(d.container.get());
    page.current()->setText(fake_api::AuthRoutes::kDemoPassword);
    page.password()->setText(QStringLiteral("Newer2026pass"));
    page.confirmation()->setText(QStringLiteral("Newer2026pass"));
    runCommand(page.submit());
    ASSERT_EQ(toasts.size(), 1);
    // The service's own words, in the interface's language (Kurdish by default).
    EXPECT_EQ(toasts[0][0].toString(),
              fake_api::say(fake_api::DemoLanguage::ckb,
                            QStringLiteral("Password saved. Your other devices were signed out.")));
    EXPECT_FALSE(d.product->accepts(other));
    EXPECT_TRUE(d.product->accepts(d.token));
    fw::setRootSheetHost(nullptr);
}

TEST(ProfileFakeApi, AboutAndQuestionsComeInTheInterfacesLanguage) {
    Demo d(QStringLiteral("shilan@example.com"));
    // The language is set before the models get their container, so that what they load first is
    // already asked for in Arabic.
    runTask(d.container->read(languageProvider.notifier())->set(AppLanguage::ar));
    AboutScreenModel about;
    about.setContainer(d.container.get());
    HelpScreenModel help;
    help.setContainer(d.container.get());
    // The record, its parsed text and the questions arrive independently, so the wait is for all
    // three. Eight rows include the section headings.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return about.about().has_value() && about.documentReady() && help.rowList().size() == 8; }, 20000));
    EXPECT_TRUE(about.document().blocks[0].runs[0].text.contains(QString::fromUtf8("كيفورا")));
    EXPECT_EQ(about.document().links.size(), 2);
    // The address is wrapped in the Unicode marks that isolate left-to-right text, so that it
    // keeps its order inside a right-to-left line.
    EXPECT_EQ(followTiles(*lookupAppLocalizations(QStringLiteral("en")), *about.about())[0].subtitle,
              "\u2066kivora.example\u2069");
    const QList<HelpRow> rows = help.rowList();
    EXPECT_TRUE(rows[0].heading);
    EXPECT_EQ(rows[0].question, QString::fromUtf8("الديون"));
    // The profile row's hint promises accepting, view only and installments: the demo answers them first.
    EXPECT_EQ(rows[1].question, QString::fromUtf8("كيف يعمل القبول؟"));
    EXPECT_EQ(rows[2].question, QString::fromUtf8("ماذا يعني «للعرض فقط»؟"));
    EXPECT_TRUE(rows[3].question.contains(QString::fromUtf8("القسط")));
}
