// The profile tab's rows by user and sources, its switches (discoverable with a pending value, shop mode through the
// port), the edit map and photo outcomes, the contact steps and their error routing, the password form's own
// fields, and the about and help texts.
#include "app/core/config/env.h"
#include "app/core/config/remote_config.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/registry/app_registry.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/profile_repository.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/utils/links.h"
#include "app/features/profile/application/profile_ports.h"
#include "app/features/profile/presentation/about_screen.h"
#include "app/features/profile/presentation/change_contact_screen.h"
#include "app/features/profile/presentation/change_password_screen.h"
#include "app/features/profile/presentation/edit_profile_screen.h"
#include "app/features/profile/presentation/help_screen.h"
#include "app/features/profile/presentation/profile_screen.h"
#include "framework/async/completer.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/photo_picker.h"
#include "framework/platform/platform_error.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::CommandWatch;
using testing_support::drainEvents;
using Json = nlohmann::ordered_json;

std::shared_ptr<const AppLocalizations> en() { return lookupAppLocalizations(QStringLiteral("en")); }
// Stands in for the digit shaping that the rows take as a parameter, leaving the digits as they
// are.
QString same(const QString& t) { return t; }

// The account's calls as the screens make them: each recorded, answered from a script.
class ScriptedProfile : public ProfileRepository {
public:
    QList<Json> updates;
    // A refusal stays set until it is reset, so one that is left over also hits the next call of
    // the same kind.
    std::optional<ApiException> updateRefusal;
    // When set, the update waits until the test completes it, which lets a test look at the screen
    // in the middle of a save. It is asked before updateRefusal, so it has to be reset before a
    // refusal can take effect.
    std::optional<fw::Completer<User>> updateHeld;
    User answer = testing_support::testUser(7);
    QStringList uploads;
    std::optional<ApiException> uploadRefusal;
    std::optional<ApiException> sendRefusal;
    std::optional<ApiException> confirmRefusal;
    OtpTiming timing;
    // The address and the channel asked for; the channel is empty when the caller left the choice
    // to the service.
    QList<std::pair<QString, std::optional<QString>>> codeRequests;
    QStringList confirmed;
    QList<std::tuple<std::optional<QString>, QString, QString>> passwords;
    std::optional<ApiException> passwordRefusal;

    QCoro::Task<User> update(Json fields) override {
        // Recorded before anything can fail, so refused calls count too. The other calls of this
        // class do the same, and a test can tell a refused request from one that was never made.
        updates.append(fields);
        if (updateHeld) co_return co_await updateHeld->wait();
        if (updateRefusal) throw *updateRefusal;
        co_return answer;
    }
    QCoro::Task<User> uploadAvatar(QString path) override {
        uploads.append(path);
        if (uploadRefusal) throw *uploadRefusal;
        co_return answer;
    }
    QCoro::Task<ApiResponse<OtpTiming>> requestEmailChange(QString email) override {
        codeRequests.append({email, std::nullopt});
        if (sendRefusal) throw *sendRefusal;
        co_return ApiResponse<OtpTiming>{timing, {}, {}, {}};
    }
    QCoro::Task<ApiResponse<OtpTiming>> requestPhoneChange(QString phone, std::optional<PhoneChannel> via) override {
        codeRequests.append({phone, via ? std::optional(via->wire()) : std::nullopt});
        if (sendRefusal) throw *sendRefusal;
        co_return ApiResponse<OtpTiming>{timing, {}, {}, {}};
    }
    QCoro::Task<User> confirmPhoneChange(QString code) override {
        confirmed.append(code);
        if (confirmRefusal) throw *confirmRefusal;
        co_return answer;
    }
    // Goes through the phone's confirmation, so the codes of both kinds land in confirmed and both
    // are answered by confirmRefusal.
    QCoro::Task<User> confirmEmailChange(QString code) override { return confirmPhoneChange(code); }
    QCoro::Task<ApiResponse<User>> changePassword(std::optional<QString> current, QString password,
                                                  QString confirmation) override {
        // Kept exactly as received, so a test can see whether the form trimmed or changed what was
        // typed.
        passwords.append({current, password, confirmation});
        if (passwordRefusal) throw *passwordRefusal;
        co_return ApiResponse<User>{answer, QStringLiteral("Password saved."), {}, {}};
    }
};

// Answers with fixed paths; the empty list it starts with is what a cancelled picker gives. A
// failure goes before the paths, so it must be cleared before a path can be picked.
class ScriptedPicker : public fw::PhotoPicker {
public:
    QStringList paths;
    std::exception_ptr failure;
    QCoro::Task<QStringList> pick(bool, int, QString) override {
        // Thrown inside the coroutine, so the caller meets it where it awaits the pick, like an
        // error of the platform.
        if (failure) std::rethrow_exception(failure);
        co_return paths;
    }
};

// The screens' models over a scripted repository, without a server. The sheet host is the global
// one during a test, and its two spies see the sheets and toasts the models ask for; they are
// declared after the host because they connect to it.
struct Screens : ::testing::Test {
    testing_support::TestSession parts;
    std::shared_ptr<ScriptedProfile> repo = std::make_shared<ScriptedProfile>();
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    // The container gets this same registry as a const one, while the tests keep the writable
    // pointer and can bind ports after the start.
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    std::unique_ptr<fw::ProviderContainer> container;
    fw::SheetHost host;
    QSignalSpy opened{&host, &fw::SheetHost::openRequested};
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};
    User user = testing_support::testUser(7);

    void SetUp() override {
        fw::setRootSheetHost(&host);
        start();
    }
    void TearDown() override { fw::setRootSheetHost(nullptr); }
    // Builds a fresh container and signs the current user in. SetUp has already done so with the
    // default user, so a test that changes the user calls this again before it makes a model.
    // Models made earlier hold a pointer to the old container and must not be used afterwards.
    void start() {
        container = std::make_unique<fw::ProviderContainer>(parts.with(
            {profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(repo)),
             fw::photoPickerProvider.overrideWithValue(std::shared_ptr<fw::PhotoPicker>(picker)),
             appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
             loadedAppConfigProvider.overrideWithValue(std::optional<AppConfig>()),
             appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>()))}));
        testing_support::TestSession::signIn(*container, user);
    }
    // The model keeps a plain pointer to the container. It belongs to the test's body and is
    // therefore destroyed before the fixture's container.
    template <typename M>
    std::unique_ptr<M> make() {
        auto m = std::make_unique<M>();
        m->setContainer(container.get());
        return m;
    }
    // Empty when nothing was toasted, so a missing toast fails the comparison and does not read
    // past the list.
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last().at(0).toString(); }
    std::optional<User> sessionUser() const { return container->read(sessionProvider.notifier())->user(); }
};

// The rows' keys in order, and one row by key.
QStringList keys(const QList<ProfileSection>& sections) {
    // The order is kept because some tests check which row directly follows another.
    QStringList out;
    for (const ProfileSection& s : sections)
        for (const ProfileRow& r : s.rows) out << r.key;
    return out;
}
std::optional<ProfileRow> rowOf(const QList<ProfileSection>& sections, const QString& key) {
    for (const ProfileSection& s : sections)
        for (const ProfileRow& r : s.rows)
            if (r.key == key) return r;
    // No such row. Tests use this to check that a row is hidden, and they dereference the result
    // only for rows that must be there.
    return std::nullopt;
}

}  // namespace

TEST(ProfileRows, FollowTheUserAndTheSources) {
    const auto l10n = en();
    // Maps each digit to its Arabic-Indic form by its value: '1' becomes U+0661 and '2' U+0662, so
    // 12 unread turns into ١٢. Other characters pass unchanged.
    const auto shapeEastern = [](const QString& t) {
        QString out;
        for (QChar c : t) out += c.isDigit() ? QChar(0x0660 + c.digitValue()) : c;
        return out;
    };
    // The barest account: an unverified e-mail address, no phone, nothing linked and no
    // configuration. The second round below starts from a copy and turns the sources on, so each
    // row is seen in both states.
    ProfileSources plain;
    plain.user = testing_support::testUser(7, false);
    plain.user.phone.reset();
    {
        const auto rows = profileSections(*l10n, plain, same);
        // The address is wrapped in the marks that isolate left-to-right text, while the state
        // after the dot stays outside them and follows the direction of the interface.
        EXPECT_EQ(rowOf(rows, "profile-email")->hint, "\u2066shilan@example.com\u2069 \u00B7 Not verified");
        EXPECT_EQ(rowOf(rows, "profile-phone")->hint, "Not added");
        EXPECT_EQ(rowOf(rows, "profile-password")->title, "Set a password") << "hasPassword absent reads false";
        EXPECT_EQ(rowOf(rows, "profile-google")->value, "Not linked");
        EXPECT_FALSE(rowOf(rows, "profile-apple")) << "Apple only when linked";
        EXPECT_FALSE(rowOf(rows, "profile-customers")) << "customers only with shop mode";
        EXPECT_EQ(rowOf(rows, "profile-notifications")->value, "") << "no value for 0 unread";
        EXPECT_EQ(rowOf(rows, "profile-app-lock")->hint, "Lock the app with a PIN or fingerprint");
        EXPECT_EQ(rowOf(rows, "profile-app-lock")->value, "");
        // No configuration loaded: the product's own pages.
        EXPECT_TRUE(rowOf(rows, "profile-terms"));
        EXPECT_TRUE(rowOf(rows, "profile-privacy"));
        EXPECT_EQ(legalLink(std::nullopt, "terms"), Env::webPage("terms"));
        EXPECT_TRUE(rowOf(rows, "profile-delete")->destructive);
        // Compares positions, so the account type has to come directly after the edit row and not
        // merely somewhere below it.
        EXPECT_EQ(keys(rows).indexOf("account-type"), keys(rows).indexOf("profile-edit-row") + 1);
    }
    ProfileSources rich = plain;
    rich.user.emailVerified = true;
    rich.user.phone = QStringLiteral("+9647501234567");
    rich.user.hasPassword = true;
    rich.user.hasApple = true;
    rich.user.hasGoogle = true;
    rich.user.shopMode = true;
    rich.unread = 12;
    rich.appLockOn = true;
    // An empty configuration is not the same as none: from here on the product's own pages no
    // longer fill in for a missing link.
    rich.config = AppConfig{};
    rich.config->legal.privacyUrl = QStringLiteral("https://kivora.example/privacy");
    {
        const auto rows = profileSections(*l10n, rich, shapeEastern);
        EXPECT_EQ(rowOf(rows, "profile-email")->hint, "\u2066shilan@example.com\u2069 \u00B7 Verified");
        EXPECT_EQ(rowOf(rows, "profile-password")->title, "Change password");
        EXPECT_EQ(rowOf(rows, "profile-apple")->value, "Linked");
        EXPECT_EQ(rowOf(rows, "profile-google")->value, "Linked");
        EXPECT_EQ(keys(rows).indexOf("profile-customers"), keys(rows).indexOf("profile-shop-mode") + 1);
        // The count goes through the shaping passed in, which is why this round uses the Eastern
        // digits.
        EXPECT_EQ(rowOf(rows, "profile-notifications")->value, QString::fromUtf8("١٢"));
        EXPECT_EQ(rowOf(rows, "profile-app-lock")->hint, "");
        EXPECT_EQ(rowOf(rows, "profile-app-lock")->value, "On");
        // A loaded configuration: its links only.
        EXPECT_FALSE(rowOf(rows, "profile-terms"));
        EXPECT_TRUE(rowOf(rows, "profile-privacy"));
    }
    // The third state of the legal links. Without a configuration both rows show, with one link
    // only that row shows, and with a configuration that has no links neither does.
    rich.config->legal = {};
    const auto rows = profileSections(*l10n, rich, same);
    EXPECT_FALSE(rowOf(rows, "profile-terms")) << "a loaded configuration without links hides both";
    EXPECT_FALSE(rowOf(rows, "profile-privacy"));
}

TEST_F(Screens, ProfileIsEmptyWhenSignedOut) {
    auto model = make<ProfileScreenModel>();
    EXPECT_TRUE(model->signedIn());
    EXPECT_FALSE(model->sectionList().isEmpty());
    // The same model is asked again after the sign-out, so it has to follow the session and not
    // keep the user it started with.
    testing_support::TestSession::signOut(*container);
    EXPECT_FALSE(model->signedIn());
    EXPECT_TRUE(model->sectionList().isEmpty());
}

TEST_F(Screens, DiscoverableSavesOneKeyAndSpringsBackOnRefusal) {
    auto model = make<ProfileScreenModel>();
    // Success: the switch moves at once, the row is disabled, and a second toggle does nothing.
    repo->updateHeld.emplace();
    // The answer is held, so the command stays open and the row can be read in mid-save.
    // Activating the row flips the setting, which was on, to false.
    CommandWatch saving(model->activate("profile-find-phone"));
    auto row = rowOf(model->sectionList(), "profile-find-phone");
    EXPECT_FALSE(row->checked);
    EXPECT_FALSE(row->enabled);
    // Asked while the first save is still open. The list of updates has to stay at one, so a quick
    // second tap cannot send a value that crosses the first.
    CommandWatch again(model->toggle("profile-find-phone", true));
    ASSERT_EQ(repo->updates.size(), 1);
    EXPECT_EQ(repo->updates[0], (Json{{"discoverable_by_phone", false}}));
    // Only this answered user has the setting off. The row and the session showing it off after
    // the save proves that they take the service's record.
    User answered = user;
    answered.discoverableByPhone = false;
    repo->updateHeld->complete(answered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saving.ended(); }, 5000));
    row = rowOf(model->sectionList(), "profile-find-phone");
    EXPECT_FALSE(row->checked);
    EXPECT_TRUE(row->enabled);
    EXPECT_FALSE(sessionUser()->discoverableByPhone);

    // A refusal: the toast, and the row shows the record's value again.
    repo->updateHeld.reset();
    repo->updateRefusal = ApiException::networkError();
    CommandWatch refused(model->toggle("profile-find-email", false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.ended(); }, 5000));
    // The pending value is dropped with the refusal and the row reads the session's user again,
    // whose setting never changed.
    EXPECT_TRUE(rowOf(model->sectionList(), "profile-find-email")->checked);
    EXPECT_EQ(toasts.size(), 1);
    EXPECT_EQ(repo->updates.last(), (Json{{"discoverable_by_email", false}}));
}

TEST_F(Screens, ShopModeMovesOnlyWithTheAnswer) {
    // Only a signal for the moment of the answer: the value it is completed with is not used, as
    // the port sets the mode it was asked for.
    fw::Completer<bool> answer;
    QList<bool> asked;
    // The screen does not save shop mode itself but calls whatever is bound to this port. The
    // binding is made on the registry the container already holds.
    registry->bind<ProfileSettingsPorts>().setShopMode = [&](fw::ProviderContainer& c, bool on) -> QCoro::Task<void> {
        asked.append(on);
        // What the coroutine needs is passed as parameters, not captured. Parameters are copied
        // into its frame and live as long as it does, while the captures would die with this
        // temporary lambda, before the answer arrives.
        return [](fw::Completer<bool> a, fw::ProviderContainer* c, bool on) -> QCoro::Task<void> {
            co_await a.wait();
            User u = *c->read(sessionProvider.notifier())->user();
            u.shopMode = on;
            // The port updates the session's user, and the model only reads it. That is why the
            // switch and the customers row appear together once this has run.
            c->read(sessionProvider.notifier())->updateUser(u);
        }(answer, &c, on);
    };
    auto model = make<ProfileScreenModel>();
    CommandWatch turning(model->activate("profile-shop-mode"));
    // The port is called at once, before any event is processed, and with the opposite of the
    // current mode.
    EXPECT_EQ(asked, QList<bool>{true});
    EXPECT_FALSE(rowOf(model->sectionList(), "profile-shop-mode")->checked) << "nothing moves before the answer";
    EXPECT_FALSE(rowOf(model->sectionList(), "profile-customers"));
    answer.complete(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return turning.ended(); }, 5000));
    EXPECT_TRUE(rowOf(model->sectionList(), "profile-shop-mode")->checked);
    EXPECT_TRUE(rowOf(model->sectionList(), "profile-customers"));
}

TEST(EditProfile, TheChangesMapHoldsOnlyWhatChanged) {
    User u = testing_support::testUser(7);
    u.username = QStringLiteral("shilan.aziz");
    // Each case gives the two texts as typed and the body they must make. With spaces around both
    // and no other change the body is empty; "Shilan A. " is sent trimmed, as "Shilan A.".
    struct Case {
        const char* name;
        const char* username;
        Json body;
    } cases[] = {
        {"Shilan Aziz", "shilan.aziz", Json::object()},
        {"  Shilan Aziz ", " shilan.aziz", Json::object()},
        {"Shilan Aziz", "shilan.a", {{"username", "shilan.a"}}},
        {"Shilan A. ", "shilan.aziz", {{"name", "Shilan A."}}},
    };
    for (const Case& c : cases) EXPECT_EQ(profileChanges(u, c.name, c.username), c.body) << c.name << "/" << c.username;
    u.username.reset();
    // An empty field for a user without a username is no change. Otherwise each save of the name
    // would also send an empty username.
    EXPECT_EQ(profileChanges(u, "Shilan Aziz", ""), Json::object()) << "an absent username counts as empty";
}

TEST_F(Screens, PhotoOutcomesBeforeTheUpload) {
    auto model = make<EditProfileScreenModel>();
    // The picker cancelled: nothing.
    testing_support::runCommand(model->uploadPhoto());
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_EQ(opened.size(), 0);
    // Access off: the access sheet, no toast.
    picker->failure = std::make_exception_ptr(fw::PlatformError(QStringLiteral("photo_access_denied"), QString()));
    // This upload stays open until the access sheet is answered, so it is watched and not run to
    // its end.
    CommandWatch denied(model->uploadPhoto());
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 5000));
    EXPECT_TRUE(toasts.isEmpty());
    // Answers the sheet as dismissed, which lets the waiting upload finish.
    host.finishDismissed(opened.last().at(0).toInt());
    // Another picker failure: the pick failed.
    picker->failure = std::make_exception_ptr(std::runtime_error("dialog failed"));
    testing_support::runCommand(model->uploadPhoto());
    EXPECT_EQ(lastToast(), "The photo couldn't be opened.");
    // A file the crop cannot read fails before the editor: the same toast, and no busy photo.
    picker->failure = nullptr;
    picker->paths = {QStringLiteral("/nonexistent/picture.jpg")};
    // The next failure has the same words as the one before. Without this the check could pass on
    // the old toast.
    toasts.clear();
    testing_support::runCommand(model->uploadPhoto());
    EXPECT_EQ(lastToast(), "The photo couldn't be opened.");
    EXPECT_FALSE(model->photoBusy());
    // None of the four outcomes may reach the service.
    EXPECT_TRUE(repo->uploads.isEmpty());
}

TEST_F(Screens, PhotoOutcomesThroughTheCropEditor) {
    auto model = make<EditProfileScreenModel>();
    QTemporaryDir dir;
    // The name says picture but the content is plain text, so only decoding can find it out.
    const QString notAPicture = dir.filePath("notes.jpg");
    QFile text(notAPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = dir.filePath("red.png");
    ASSERT_TRUE(image.save(picture));
    // The editor's answer for going on without a crop: the last case below shows that the picture
    // is then uploaded.
    const QVariantMap skipped{{"kind", "skipped"}};
    // Runs the upload and answers the editor when it opens (none: closed).
    const auto through = [&](const QString& path, const QVariant& answer) {
        // Both spies are emptied for each run, so that a count of one sheet and the last toast
        // belong to this path alone.
        picker->paths = {path};
        opened.clear();
        toasts.clear();
        CommandWatch upload(model->uploadPhoto());
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 5000));
        // The guard keeps a missing editor to a failed expectation and does not read a signal that
        // was never sent. An invalid variant as the answer means that the editor was closed.
        if (!opened.isEmpty()) host.finish(opened.last().at(0).toInt(), answer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return upload.ended(); }, 10000));
        // Checked after every outcome, because a busy flag left behind would keep the photo
        // blocked on the screen.
        EXPECT_FALSE(model->photoBusy());
    };
    through(picture, QVariant());
    EXPECT_TRUE(toasts.isEmpty()) << "a closed editor changes nothing";
    // This file does exist, so the editor opens and the failure comes only after the answer. A
    // missing file fails earlier, with the toast that the photo couldn't be opened.
    through(notAPicture, skipped);
    EXPECT_EQ(lastToast(), "Something went wrong. Please try again.") << "not decodable";
    EXPECT_TRUE(repo->uploads.isEmpty());
    repo->uploadRefusal =
        ApiException(422, QStringLiteral("VALIDATION_ERROR"), QStringLiteral("The picture is too small."));
    through(picture, skipped);
    // One upload in all: the closed editor and the undecodable file before this never got as far
    // as the service.
    ASSERT_EQ(repo->uploads.size(), 1);
    EXPECT_TRUE(QFileInfo(repo->uploads[0]).fileName().startsWith("avatar_"));
    // A refusal by the service is shown in its own words, unlike the general text for a failure on
    // the device.
    EXPECT_EQ(lastToast(), "The picture is too small.");
}

TEST(ChangeContact, KindKeyAndAddress) {
    EXPECT_EQ(contactKindOf("/profile/email"), ContactKind::email);
    EXPECT_EQ(contactKindOf("/profile/phone"), ContactKind::phone);
    // The key under which the wait for a new code is kept. It depends on the kind alone, and the
    // phone's key is named after SMS.
    EXPECT_EQ(contactCooldownKey(ContactKind::email), "change:email");
    EXPECT_EQ(contactCooldownKey(ContactKind::phone), "change:sms");
    EXPECT_EQ(contactAddress(ContactKind::email, "  new@example.com "), "new@example.com");
    // Three ways to type one number, with the leading zero, with the country code and with
    // neither. They must give the same text, or one phone could be sent to the service as
    // different numbers.
    for (const char* typed : {"0750 123 4567", "+964 750 123 4567", "750 123 4567"})
        EXPECT_EQ(contactAddress(ContactKind::phone, typed), "+9647501234567") << typed;
}

TEST_F(Screens, ContactStepsAndErrorRouting) {
    auto model = make<ChangeContactScreenModel>();
    model->setPattern("/profile/phone");
    EXPECT_EQ(model->title(), "Add phone number");
    // A send refused with 429 shows like any error and starts no wait.
    repo->sendRefusal = ApiException(429, QStringLiteral("TOO_MANY_REQUESTS"), QStringLiteral("Too many attempts."));
    model->address()->setText("0750 123 4567");
    testing_support::runCommand(model->send());
    EXPECT_FALSE(model->codeStep());
    EXPECT_EQ(model->generalError(), "Too many attempts.");
    // This refusal carries no time to wait, so nothing may be counted down while the user is still
    // at the address step.
    EXPECT_FALSE(container->read(otpCooldownsProvider.notifier())->until("change:sms"));
    // The answer's "via" picks the channel.
    repo->sendRefusal.reset();
    // The service says which channel it used. The page has to word its text after that, because
    // its own request below names no channel.
    repo->timing.via = QStringLiteral("sms");
    testing_support::runCommand(model->send());
    ASSERT_TRUE(model->codeStep());
    // The refused send was recorded as well, so the last request is the one that led to the code
    // step.
    EXPECT_EQ(repo->codeRequests.last(), (std::pair<QString, std::optional<QString>>{"+9647501234567", std::nullopt}));
    EXPECT_EQ(model->channelText(), "sms");
    EXPECT_TRUE(model->subtitle().startsWith("We sent a code by SMS to"));
    EXPECT_TRUE(container->read(otpCooldownsProvider.notifier())->until("change:sms"));
    // A wrong code empties the boxes and says why; a refusal naming only the address still shows (the mend).
    repo->confirmRefusal = ApiException(422, QStringLiteral("VALIDATION_ERROR"), QStringLiteral("Invalid."),
                                        {{QStringLiteral("code"), {QStringLiteral("This code is not correct.")}}});
    model->editCode("123450");
    testing_support::runCommand(model->confirm());
    EXPECT_EQ(repo->confirmed.last(), "123450");
    // The refused code is cleared so that the next one can be typed straight away; the reason is
    // shown next to the empty boxes.
    EXPECT_EQ(model->code(), "");
    EXPECT_EQ(model->codeError(), "This code is not correct.");
    repo->confirmRefusal = ApiException(422, QStringLiteral("VALIDATION_ERROR"), QStringLiteral("Invalid."),
                                        {{QStringLiteral("phone"), {QStringLiteral("This number is taken.")}}});
    testing_support::runCommand(model->confirm());
    // The code step has no address field. A message that names only the phone is therefore shown
    // with the code, or the user would see no reason at all.
    EXPECT_EQ(model->codeError(), "This number is taken.");
    EXPECT_EQ(model->address()->errorText(), "") << "the address step shows nothing of a confirm refusal";
    // A resend refused with 429 restarts the wait from its retry-after, without a toast.
    repo->sendRefusal =
        ApiException(429, QStringLiteral("OTP_COOLDOWN"), std::nullopt, {}, Json::object(), std::chrono::seconds(120));
    toasts.clear();
    testing_support::runCommand(model->resend());
    const auto until = container->read(otpCooldownsProvider.notifier())->until("change:sms");
    ASSERT_TRUE(until);
    // The wait is measured from now in milliseconds. 120 seconds are 120,000, and the lower bound
    // leaves ten seconds for the test itself to run.
    EXPECT_GT(until->millis() - AppClock::now().millis(), 110'000);
    EXPECT_TRUE(toasts.isEmpty());
    // Typed it wrong: back to the address, its text kept, no error.
    model->changeAddress();
    EXPECT_FALSE(model->codeStep());
    EXPECT_EQ(model->address()->text(), "0750 123 4567");
    EXPECT_EQ(model->generalError(), "");
}

TEST_F(Screens, PasswordFormOwnsOnlyTheFieldsItShows) {
    // A user without a password: no current field, so a refusal naming it is the general error (the mend).
    user.hasPassword = false;
    user.hasApple = true;
    start();
    auto model = make<ChangePasswordScreenModel>();
    EXPECT_EQ(model->title(), "Set a password");
    EXPECT_EQ(model->note(), en()->profileTexts().setPasswordHintApple());
    // These are the fields whose errors the form can show itself. In this mode the current
    // password is not among them, and the refusal below relies on that.
    EXPECT_EQ(model->ownFields(), QStringList{"password"});
    // Eight characters with letters and a digit get past the form's own rule, so that the scripted
    // refusal is reached.
    model->password()->setText("abcdefg1");
    model->confirmation()->setText("abcdefg1");
    repo->passwordRefusal = ApiException(422, QStringLiteral("VALIDATION_ERROR"), QStringLiteral("Check the form."),
                                         {{QStringLiteral("current_password"), {QStringLiteral("Required.")}}});
    testing_support::runCommand(model->submit());
    ASSERT_EQ(repo->passwords.size(), 1);
    EXPECT_EQ(std::get<0>(repo->passwords[0]), std::nullopt) << "no current password in set mode";
    // The field's own message, "Required.", has no place to appear, so the refusal's overall
    // message is shown instead.
    EXPECT_EQ(model->generalError(), "Check the form.");
    // The rule and the match stop a send.
    model->confirmation()->setText("abcdefg2");
    testing_support::runCommand(model->submit());
    // Still one, so the mismatch was found on the device and nothing was sent.
    EXPECT_EQ(repo->passwords.size(), 1);
    EXPECT_EQ(model->confirmation()->errorText(), "Passwords don't match.");
}

TEST_F(Screens, PasswordChangeSendsAsTypedAndToastsTheMessage) {
    user.hasPassword = true;
    start();
    auto model = make<ChangePasswordScreenModel>();
    // With a password set, the form has the field for the current one, so an error naming it
    // belongs to the form and not to the general message.
    EXPECT_EQ(model->ownFields(), (QStringList{"current_password", "password"}));
    // The spaces are part of the password. Trimming them would make a correct password wrong, so
    // the text has to arrive with them.
    model->current()->setText(" old pass ");
    model->password()->setText("new pass 1");
    model->confirmation()->setText("new pass 1");
    testing_support::runCommand(model->submit());
    ASSERT_EQ(repo->passwords.size(), 1);
    EXPECT_EQ(std::get<0>(repo->passwords[0]), QStringLiteral(" old pass "));
    EXPECT_EQ(lastToast(), "Password saved.");
}

TEST(About, UrlLabelsAndSocialTitles) {
    struct Case {
        const char* url;
        const char* label;
    } cases[] = {{"https://www.kivora.example/about?x=1", "kivora.example"},
                 {"https://shop.kivora.example", "shop.kivora.example"},
                 {"not a url at all %%", "not a url at all %%"},
                 {"mailto:hello@kivora.example", ""}};
    for (const Case& c : cases) EXPECT_EQ(urlLabel(c.url), c.label) << c.url;
    EXPECT_EQ(socialTitle("instagram", "https://example.com/x"), "Instagram");
    // With a capital letter the type is unknown, so the title falls back to the label of the
    // address.
    EXPECT_EQ(socialTitle("Instagram", "https://www.insta.example/x"), "insta.example") << "types match exactly";
    // Unknown types share one icon. Comparing two of them checks the fallback without naming the
    // icon.
    EXPECT_EQ(socialIcon("mastodon"), socialIcon("unknown"));
    EXPECT_NE(socialIcon("youtube"), socialIcon("unknown"));
}

TEST(About, MarkdownBecomesOnlyOurOwnMarkup) {
    const AboutDocument doc = aboutBlocks(
        "# One\n## Two\n### Three\n#### Four\n\nLine **bold**\nnext\n\n> quoted\n\n"
        "[web](https://kivora.example) [mail](mailto:a@kivora.example) ![alt text](https://kivora.example/i.png)\n\n"
        "<b>raw</b> & <script>x</script>");
    // Eight blocks: the four lines starting with "#", the paragraph, the quote, the links and the
    // raw HTML. The indexes below count in this order.
    ASSERT_EQ(doc.blocks.size(), 8);
    EXPECT_EQ(doc.blocks[0].kind, AboutBlock::heading);
    EXPECT_EQ(doc.blocks[0].level, 1);
    EXPECT_EQ(doc.blocks[2].level, 3);
    EXPECT_EQ(doc.blocks[3].kind, AboutBlock::paragraph) << "level 4 is a paragraph";
    // A single line end inside a paragraph is kept as a break, where plain Markdown would join the
    // lines.
    EXPECT_EQ(blockMarkup(doc.blocks[4]), "Line <b>bold</b><br>next");
    EXPECT_EQ(doc.blocks[5].kind, AboutBlock::quote);
    // Links are collected in the order they appear. The image's address is not among them, so it
    // cannot shift the numbers.
    EXPECT_EQ(doc.links, (QStringList{"https://kivora.example", "mailto:a@kivora.example"}));
    const QString links = blockMarkup(doc.blocks[6]);
    EXPECT_FALSE(links.contains("alt text")) << "an image leaves no trace";
    // The markup holds only a link's number, which is its index in doc.links: "#1" is the mailto
    // address. The space at the end is the one that stood before the dropped image.
    EXPECT_EQ(links, "<a href=\"#0\"><u>web</u></a> <a href=\"#1\"><u>mail</u></a> ");
    // Raw HTML is escaped and shown as the text it is, so only tags made by blockMarkup itself
    // reach the rich text.
    EXPECT_EQ(blockMarkup(doc.blocks.last()), "&lt;b&gt;raw&lt;/b&gt; &amp; &lt;script&gt;x&lt;/script&gt;");
}

TEST(About, ALongDescriptionIsCutAtALineBeforeItIsRead) {
    // Permissive autolinks cost the Markdown reader time that grows faster than the text.
    QString line;
    // One hundred times eight characters and a line end make lines of 801 characters, which the
    // lower bound on the cut below relies on.
    for (int i = 0; i < 100; ++i) line += QStringLiteral("www.a.b ");
    line += u'\n';
    QString huge;
    while (huge.size() < 5 * 1024 * 1024) huge += line;
    // Goes through the JSON reader as an answer of the service would, since the cut is made there.
    // An absent description reads as empty.
    const auto read = [](const QString& description) {
        const nlohmann::ordered_json j{{"description", description.toStdString()}};
        return AboutInfo::fromJson(JsonReader(j)).description.value_or(QString());
    };
    const QString cut = read(huge);
    EXPECT_LE(cut.size(), AboutInfo::kDescriptionLimit);
    // Cutting at the last line end within the limit loses less than one line, so the result must
    // be longer than the limit minus 801.
    EXPECT_GT(cut.size(), AboutInfo::kDescriptionLimit - line.size());
    // The line end itself is not kept, so the original must go on with one right after the cut.
    EXPECT_TRUE(huge.startsWith(cut + u'\n')) << "cut where a line ends";
    EXPECT_FALSE(aboutBlocks(cut).blocks.isEmpty());

    // One unbroken line is cut at the limit, never inside a character.
    const QString faces = QString(AboutInfo::kDescriptionLimit - 1, u'x') + QString::fromUtf8("😀😀");
    EXPECT_EQ(read(faces), QString(AboutInfo::kDescriptionLimit - 1, u'x'));
    EXPECT_EQ(read(QStringLiteral("short")), "short");
}

TEST_F(Screens, AboutLinksOpenOnlyWebPages) {
    QList<QUrl> launched;
    // The launcher is a global function that other tests use too. It is kept here and put back at
    // the end, and the replacement captures a local list that must not outlive this test.
    const auto saved = Links::launch;
    Links::launch = [&](const QUrl& u, LaunchMode) {
        launched.append(u);
        return true;
    };
    AboutScreenModel model;
    model.setContainer(container.get());
    // Without a record the built-in text shows; its blocks have no links.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.documentReady(); }, 10000));
    EXPECT_FALSE(model.blocks().isEmpty());
    // The number is looked up among the document's links. The built-in text has none, so "#0"
    // points to nothing and must be ignored.
    model.openLink("#0");
    EXPECT_TRUE(launched.isEmpty());
    Links::launch = saved;
}

TEST(Help, SectionsGroupInOrderOfFirstAppearance) {
    const auto l10n = en();
    // The third entry belongs to the first section although another section stands between them.
    // It has to join that section and not open a second one with the same title.
    const QList<FaqEntry> faq{{"First", "Q1", "A1"}, {"Second", "Q2", "A2"}, {"First", "Q3", "A3"}};
    const QList<HelpSection> s = helpSections(*l10n, faq);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].title, "First");
    EXPECT_EQ(s[0].pairs, (QList<std::pair<QString, QString>>{{"Q1", "A1"}, {"Q3", "A3"}}));
    EXPECT_EQ(s[1].pairs, (QList<std::pair<QString, QString>>{{"Q2", "A2"}}));
    // An absent list and an empty one are treated alike, so the help page is never blank.
    for (const std::optional<QList<FaqEntry>>& none :
         {std::optional<QList<FaqEntry>>(), std::optional(QList<FaqEntry>{})}) {
        const auto builtIn = helpSections(*l10n, none);
        ASSERT_EQ(builtIn.size(), 1);
        // The built-in questions come as one section without a title, so no heading is shown above
        // them.
        EXPECT_FALSE(builtIn[0].title);
        EXPECT_EQ(builtIn[0].pairs.size(), 6);
        EXPECT_EQ(builtIn[0].pairs[0].first, "How does accepting work?");
    }
}

TEST(Help, ContactTilesFromTheContacts) {
    const auto l10n = en();
    // Without a number and an address there are no tiles, and nothing is put in their place.
    EXPECT_TRUE(contactTiles(*l10n, {}).isEmpty());
    const auto both = contactTiles(*l10n, {QStringLiteral("+9647501112233"), QStringLiteral("support@kivora.example")});
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].key, "contact-whatsapp");
    // The isolating marks keep the plus sign in front of the number in a right-to-left interface.
    EXPECT_EQ(both[0].subtitle, "\u2066+9647501112233\u2069");
    EXPECT_EQ(both[1].key, "contact-email");
    // The two contacts do not depend on each other: a missing number takes away only its own tile.
    EXPECT_EQ(contactTiles(*l10n, {std::nullopt, QStringLiteral("support@kivora.example")}).size(), 1);
}
