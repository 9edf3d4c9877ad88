// The username input's model and the username gate's view model over fake account services and a test clock.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/widgets/username_field.h"
#include "app/features/auth/presentation/account_steps/choose_username_screen.h"
#include "framework/async/completer.h"
#include "framework/platform/app_timer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <map>

using namespace std::chrono_literals;
using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

namespace {

using Mark = UsernameFieldModel::Mark;

// Answers each availability question from `answers` (free by default); a question can be held until released, or
// refused as offline.
class Names : public testing_support::FakeAuthRepository {
public:
    // Filled before the question is held or refused, so it also counts questions that never got an
    // answer.
    QStringList asked;
    std::map<QString, UsernameAvailability> answers;
    bool offline = false;
    // Keyed by the exact username asked. Names that aren't in the map are answered without
    // waiting.
    std::map<QString, std::shared_ptr<fw::Completer<bool>>> held;

    // Records the question, waits for its gate if one is held, and only then looks at `offline`
    // and `answers`. A test can therefore still change the outcome of a held question until it
    // completes the gate.
    QCoro::Task<UsernameAvailability> usernameAvailable(QString username) override {
        asked << username;
        if (auto gate = held.find(username); gate != held.end()) {
            // The coroutine keeps its own reference across the suspension, so the completer
            // outlives any change to `held`.
            auto completer = gate->second;
            co_await completer->wait();
        }
        if (offline) throw ApiException::networkError();
        if (auto a = answers.find(username); a != answers.end()) co_return a->second;
        UsernameAvailability free;
        free.username = username;
        free.available = true;
        free.message = QStringLiteral("Nice, it's free.");
        co_return free;
    }
};

// Without a message the answer still says the name is taken, but leaves the field no error text to
// show.
UsernameAvailability taken(const QString& name, std::optional<QString> message, QStringList suggestions = {}) {
    UsernameAvailability a;
    a.username = name;
    a.available = false;
    a.reason = QStringLiteral("taken");
    a.message = std::move(message);
    a.suggestions = std::move(suggestions);
    return a;
}

// The shape of a validation failure: a general message plus `errors`, which maps the field's name
// to a list of its messages. The status is 422, and no retry delay is given.
ApiException fieldRefusal(const QString& field, const QString& message) {
    const nlohmann::ordered_json body{{"code", "VALIDATION_FAILED"},
                                      {"message", "The given data was invalid."},
                                      {"errors", {{field.toStdString(), {message.toStdString()}}}}};
    return ApiException::fromResponse(&body, std::nullopt, 422);
}

// A view model standing in for a form that hosts the field.
class Host : public L10nViewModel {
public:
    using L10nViewModel::L10nViewModel;
};

// Members are built in declaration order, and the container's overrides use the session and the
// three fakes, so those must stay above it. Destruction runs backward: field and hosts go before
// the container, and the clock goes last.
struct World {
    fw::ManualClock clock;
    std::shared_ptr<Names> names = std::make_shared<Names>();
    std::shared_ptr<testing_support::FakeProfileRepository> profile =
        std::make_shared<testing_support::FakeProfileRepository>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    testing_support::TestSession session;
    fw::ProviderContainer container;
    fw::SheetHost sheetHost;
    Host host;
    FieldState field;

    World()
        : container(session.with(
              {appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
               authRepositoryProvider.overrideWithValue(std::shared_ptr<AuthRepository>(names)),
               profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(profile))})) {
        // The language is stored before the container settles and before any text is looked up
        // through `host`.
        runTask(prefs->setString("language", "en"));
        testing_support::TestSession::settled(container);
        fw::setRootSheetHost(&sheetHost);
        host.setContainer(&container);
    }
    // The root host is a global pointer to a member of this object, so it is cleared before that
    // member is destroyed.
    ~World() { fw::setRootSheetHost(nullptr); }

    // The model works on the shared `field`, and its check captures this World, so a World has to
    // outlive its models. Tests declare it first for that reason. A prefilled text must be in
    // `field` before this call, because the model takes its starting mark from it.
    std::unique_ptr<UsernameFieldModel> model(bool initialAvailable = false) {
        // The auth screens' check: the sign-in service's answer.
        return std::make_unique<UsernameFieldModel>(&field, initialAvailable, &host, [this](QString username) {
            return container.read(authRepositoryProvider)->usernameAvailable(std::move(username));
        });
    }
    // A user edit as the text field makes it: the filters first.
    void type(const QString& text) { field.edit(UsernameFieldModel::filter(text)); }
    // Moves the clock, then drains events so that a question started by the expired pause can run
    // through to its answer. Successive waits add up.
    void wait(std::chrono::milliseconds by) {
        clock.advance(by);
        drainEvents();
    }
    const AppLocalizations& en() { return host.l10n(); }
    // Signed in as a user the server asks to confirm the proposed "dilan.rashid4"; the gate's view model on it.
    User proposed;
    std::unique_ptr<ChooseUsernameScreenState> gate() {
        proposed = testing_support::testUser(4);
        proposed.username = QStringLiteral("dilan.rashid4");
        proposed.requiresUsername = true;
        // The user is in the session before the screen gets the container, so the screen can start
        // with the proposed name already in its field.
        testing_support::TestSession::signIn(container, proposed);
        auto screen = std::make_unique<ChooseUsernameScreenState>();
        screen->setContainer(&container);
        return screen;
    }
};

}  // namespace

TEST(UsernameField, FiltersWhiteSpaceAndCaseAndCutsAtThirtyCodeUnits) {
    // The last case below fixes the order of the filters. White space goes first, leaving 31
    // characters, and the cut then keeps all thirty a's. Cutting first would keep the leading
    // space and only 29 of them.
    const QString thirty = QStringLiteral("a").repeated(30);
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        {"Nerin Dosk", "nerindosk"},
        {QStringLiteral("nerin\tdosk\n"), "nerindosk"},
        // No-break space, ideographic space and the line separator are white space too.
        {QString::fromUtf8("ne\u00A0rin\u3000do\u2028sk"), "nerindosk"},
        {"SHILAN.Aziz_1", "shilan.aziz_1"},
        {thirty, thirty},
        {thirty + "b", thirty},
        {" " + thirty + " b", thirty},
    };
    for (const auto& c : cases) EXPECT_EQ(UsernameFieldModel::filter(c.typed), c.kept) << c.typed.toStdString();
}

TEST(UsernameField, BrokenTextsSendNothingAndFailWithTheHelper) {
    World w;
    auto m = w.model();
    // One text is two letters long, three start with a digit, an underscore or a dot, and the last
    // has a letter outside a to z.
    for (const QString text : {"ab", "1abc", "_abc", ".abc", "aé12"}) {
        w.type(text);
        // Well past the 450 ms pause, so an empty `asked` means that no question was planned, not
        // that one is still due.
        w.wait(1000ms);
        EXPECT_EQ(m->validate(w.field.text()), w.en().accountsTexts().usernameHelper()) << text.toStdString();
        EXPECT_EQ(m->mark(), Mark::None);
    }
    EXPECT_TRUE(w.names->asked.isEmpty());
    w.type("");
    EXPECT_EQ(m->validate(w.field.text()), w.en().frameTexts().validationRequired());
    // A missing value counts as empty: both get the "required" text instead of the helper.
    EXPECT_EQ(m->validate(std::nullopt), w.en().frameTexts().validationRequired());
    // Thirty is the longest text the filter lets through, and it is still valid.
    w.type(QStringLiteral("a").repeated(30));
    EXPECT_EQ(m->validate(w.field.text()), std::nullopt);
}

TEST(UsernameField, QuickTypingAsksOnceAfterThePause) {
    World w;
    auto m = w.model();
    // Each gap of 300 ms is shorter than the pause, so every edit has to restart it. If it ran on
    // from "ner", a question would go out 450 ms after the first edit, with "neri" in the field.
    for (const QString text : {"ner", "neri", "nerin", "nerin."}) {
        w.type(text);
        w.wait(300ms);
    }
    w.type("nerin.d");
    // Stops one millisecond short of the pause; the next wait completes 450 ms exactly.
    w.wait(449ms);
    EXPECT_TRUE(w.names->asked.isEmpty());
    w.wait(1ms);
    EXPECT_EQ(w.names->asked, QStringList{"nerin.d"});
    EXPECT_EQ(m->mark(), Mark::Available);
    EXPECT_EQ(m->helperText(), "Nice, it's free.");
}

TEST(UsernameField, ALateAnswerForAnOlderTextIsDropped) {
    World w;
    auto m = w.model();
    auto gate = std::make_shared<fw::Completer<bool>>();
    w.names->held["shilan"] = gate;
    // An answer that would leave visible traces (a cross, an error and a chip) if it were applied
    // to the newer text.
    w.names->answers["shilan"] = taken("shilan", "This username is taken.", {"shilan1"});
    w.type("shilan");
    w.wait(450ms);
    EXPECT_EQ(m->mark(), Mark::Checking);
    w.type("shilan7");  // forgets the pending question's outcome
    EXPECT_EQ(m->mark(), Mark::None);
    // The fake now returns the "taken" answer for "shilan" while the field already holds
    // "shilan7".
    gate->complete(true);
    drainEvents();
    EXPECT_EQ(m->mark(), Mark::None);
    EXPECT_TRUE(m->suggestions().isEmpty());
    EXPECT_FALSE(w.field.hasError());
    // Draining does not move the clock, so the pause for "shilan7" is still whole and needs its
    // full 450 ms.
    w.wait(450ms);
    EXPECT_EQ(w.names->asked, (QStringList{"shilan", "shilan7"}));
    EXPECT_EQ(m->mark(), Mark::Available);
}

TEST(UsernameField, TakenShowsTheCrossTheMessageAndChipsAndAPickNeedsNoQuestion) {
    World w;
    auto m = w.model();
    w.names->answers["shilan"] = taken("shilan", "This username is taken.", {"shilan1", "shilan_iq"});
    w.type("shilan");
    w.wait(450ms);
    EXPECT_EQ(m->mark(), Mark::Taken);
    EXPECT_EQ(w.field.errorText(), "This username is taken.");
    EXPECT_EQ(m->suggestions(), (QStringList{"shilan1", "shilan_iq"}));
    EXPECT_EQ(m->helperText(), w.en().accountsTexts().usernameHelper());
    // Validation repeats the server's message, so the field stays invalid for as long as the
    // answer holds.
    EXPECT_EQ(m->validate(w.field.text()), "This username is taken.");

    // Attached after the typing, so it counts only the change made by the pick.
    QSignalSpy texts(&w.field, &FieldState::textChanged);
    m->pick("shilan_iq");
    EXPECT_EQ(w.field.text(), "shilan_iq");
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(m->mark(), Mark::Available);
    EXPECT_FALSE(w.field.hasError());
    EXPECT_TRUE(m->suggestions().isEmpty());
    EXPECT_EQ(m->helperText(), QString());  // a local answer has no message
    // The pick changes the text but must not start the pause; otherwise a second question would
    // appear here.
    w.wait(1000ms);
    EXPECT_EQ(w.names->asked, QStringList{"shilan"});

    // An edit forgets the answer and its error.
    w.names->answers["nerin.dosk"] = taken("nerin.dosk", "This username is taken.");
    w.type("nerin.dosk");
    w.wait(450ms);
    EXPECT_TRUE(w.field.hasError());
    // The error has to go with the edit itself: no time passes before the checks below.
    w.type("nerin.dosk2");
    EXPECT_FALSE(w.field.hasError());
    EXPECT_EQ(m->mark(), Mark::None);
}

TEST(UsernameField, TakenWithoutMessageStaysValidAndOfflineShowsNothing) {
    World w;
    auto m = w.model();
    w.names->answers["lana"] = taken("lana", std::nullopt);
    w.type("lana");
    w.wait(450ms);
    EXPECT_EQ(m->mark(), Mark::Taken);
    // With no message to show, the mark alone does not make the field invalid.
    EXPECT_EQ(m->validate(w.field.text()), std::nullopt);
    EXPECT_TRUE(w.field.validate());

    w.names->offline = true;
    w.type("lana.omar");
    w.wait(450ms);
    // Two questions prove that the second was really sent and failed, so the missing mark below is
    // the result of the failure.
    EXPECT_EQ(w.names->asked.size(), 2);
    EXPECT_EQ(m->mark(), Mark::None);
    EXPECT_FALSE(m->checking());
    EXPECT_TRUE(w.field.validate());
}

TEST(UsernameField, InitialAvailableCountsAPrefilledTextOnly) {
    const struct {
        std::optional<QString> prefilled;
        bool initialAvailable;
        Mark mark;
    } cases[] = {
        {QStringLiteral("dilan.rashid4"), true, Mark::Available},
        {std::nullopt, true, Mark::None},
        {QStringLiteral("dilan.rashid4"), false, Mark::None},
    };
    for (const auto& c : cases) {
        World w;
        // The text is set before the model exists, as with a form that opens already filled.
        if (c.prefilled) w.field.setText(*c.prefilled);
        auto m = w.model(c.initialAvailable);
        EXPECT_EQ(m->mark(), c.mark) << c.prefilled.value_or("-").toStdString() << " " << c.initialAvailable;
        // Creating the model must not start a question, even for a prefilled text that isn't known
        // to be free.
        w.wait(1000ms);
        EXPECT_TRUE(w.names->asked.isEmpty());
    }
}

TEST(UsernameField, AFieldGoneWhileCheckingIsLeftAlone) {
    World w;
    auto m = w.model();
    auto gate = std::make_shared<fw::Completer<bool>>();
    w.names->held["karwan"] = gate;
    w.type("karwan");
    w.wait(450ms);
    // Destroys the model while its question is suspended. The answer released next finds the field
    // and host alive but no model, and must not touch it.
    m.reset();
    gate->complete(true);
    drainEvents();
    EXPECT_EQ(w.names->asked, QStringList{"karwan"});
    // A pending timer goes with the field.
    auto again = w.model();
    w.type("karwan.m");
    // Here the model goes before the pause ends, so "karwan.m" is never asked.
    again.reset();
    w.wait(1000ms);
    EXPECT_EQ(w.names->asked, QStringList{"karwan"});
}

TEST(ChooseUsername, SavesTheTrimmedTextAndHandsTheUserToTheSession) {
    World w;
    auto screen = w.gate();
    ASSERT_NE(screen->usernameField(), nullptr);
    EXPECT_EQ(screen->username()->text(), "dilan.rashid4");
    // The proposed name counts as free from the start, without a question to the server.
    EXPECT_EQ(screen->usernameField()->mark(), Mark::Available);

    // Prepares the user the profile service returns for the save: the new name, with the request
    // to confirm it gone.
    w.profile->user = w.proposed;
    w.profile->user.username = QStringLiteral("dilan");
    w.profile->user.requiresUsername = false;
    screen->username()->edit("dilan");
    runCommand(screen->submit());
    ASSERT_EQ(w.profile->sent.size(), 1u);
    // The request carries the username and no other profile field.
    EXPECT_EQ(w.profile->sent[0].dump(), R"({"username":"dilan"})");
    auto user = w.container.read(sessionProvider.notifier())->user();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->requiresUsername);
    EXPECT_EQ(user->username, "dilan");
    EXPECT_TRUE(w.names->asked.isEmpty());  // the submit came before the pause ended
}

TEST(ChooseUsername, RefusalsShowUnderTheFieldOrInline) {
    World w;
    auto screen = w.gate();

    w.profile->refusal = fieldRefusal("username", "The username has already been taken.");
    // Submits the proposed name unchanged; the refusal stays set until the test replaces it.
    runCommand(screen->submit());
    EXPECT_EQ(screen->username()->errorText(), "The username has already been taken.");
    EXPECT_EQ(screen->generalError(), QString());
    EXPECT_FALSE(screen->busy());

    w.profile->refusal = ApiException::networkError();
    screen->username()->edit("dilan.r");
    runCommand(screen->submit());
    // A failure that belongs to no field goes to the general error, and the earlier field error
    // must be gone.
    EXPECT_FALSE(screen->username()->hasError());
    EXPECT_FALSE(screen->generalError().isEmpty());

    // A broken text is not sent.
    screen->username()->edit("1dilan");
    runCommand(screen->submit());
    // The two refused saves are counted, as the fake records them too; the broken text adds none.
    EXPECT_EQ(w.profile->sent.size(), 2u);
    EXPECT_EQ(screen->username()->errorText(), w.en().accountsTexts().usernameHelper());
    // None of the failures may let the user past the gate.
    EXPECT_TRUE(w.container.read(sessionProvider.notifier())->user()->requiresUsername);
}
