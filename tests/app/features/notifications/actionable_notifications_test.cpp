// Notifications with answer buttons and the background work around them, over a recording notification facility,
// stored settings in memory and the fake transport: the buttons, the ids and channels, the failure notice, the
// answer with the stored session and the background message handler's steps.
#include "app/features/notifications/application/actionable_notifications.h"
#include "app/core/data/pending_sync.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_notifications_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/network/stored_session.h"
#include "app/features/notifications/domain/toast_plan.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_task.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::runTask;

namespace {

// Drives the background notification code through its replaceable static hooks, which the fixture
// swaps before each of its tests and puts back afterwards. A message goes in as a string map and
// is shown as a notification whose payload encodes that same map; the payload later comes back
// together with the id of the pressed button. The answer is then either posted with the stored
// token or replaced by a failure notice. The outcome is read from the facility's record, the fake
// transport's requests and the captured log.
class RecordingFacility : public NoLocalNotifications {
public:
    std::vector<LocalNotification> shown;
    // When set, show throws inside the coroutine, so the caller meets the failure at its co_await
    // and nothing is recorded.
    bool fail = false;
    QCoro::Task<void> show(LocalNotification n) override {
        if (fail) throw std::runtime_error("facility gone");
        shown.push_back(std::move(n));
        co_return;
    }
};

// A repeated key keeps its last value, because insert replaces.
QMap<QString, QString> dataOf(std::initializer_list<std::pair<QString, QString>> items) {
    QMap<QString, QString> out;
    for (const auto& [k, v] : items) out.insert(k, v);
    return out;
}

struct Background : ::testing::Test {
    std::shared_ptr<RecordingFacility> facility = std::make_shared<RecordingFacility>();
    std::shared_ptr<fw::MemorySecureStorage> secure = std::make_shared<fw::MemorySecureStorage>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<fake_api::FakeTransport> fake = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<LocalNotifications> savedPlugin;
    ActionableDeps savedDeps;
    QTemporaryDir dir;
    std::function<QString()> savedDirectory;

    // clang 14 moves from a member named in co_return: hand out a copy.
    QCoro::Task<std::shared_ptr<AppPrefs>> openPrefs() {
        std::shared_ptr<AppPrefs> copy = prefs;
        co_return copy;
    }

    // The hooks are process-wide, so the old values are saved before any is replaced; otherwise
    // later tests would run against this fixture's storage.
    void SetUp() override {
        savedPlugin = ActionableNotifications::plugin();
        savedDeps = ActionableNotifications::deps();
        ActionableNotifications::plugin() = facility;
        // These closures hold a pointer to the fixture and must not outlive it, which is why
        // TearDown has to put the earlier dependencies back.
        ActionableNotifications::deps() = {[this] { return openPrefs(); }, secure,
                                           [this]() -> QCoro::Task<std::shared_ptr<HttpClient>> {
                                               // The client is built from the same secure storage
                                               // and preferences the tests write to, so a test
                                               // decides whether there is a session just by setting
                                               // or omitting auth_token. The struct lives in the
                                               // coroutine frame and so survives the await.
                                               StoredSessionDeps d;
                                               d.secureStorage = secure;
                                               d.openPrefs = [this] { return openPrefs(); };
                                               d.makeTransport = [this] { return fake; };
                                               d.baseUrl = "https://api.kivora.test/api/v1";
                                               d.appVersion = [] { return std::optional<QString>(); };
                                               co_return co_await storedSessionClient({}, d);
                                           }};
        savedDirectory = PendingSync::directory();
        PendingSync::directory() = [this] { return dir.path(); };
    }
    // GoogleTest also runs this after a failed ASSERT in the test body, so the static hooks are
    // restored on that path too.
    void TearDown() override {
        ActionableNotifications::plugin() = savedPlugin;
        ActionableNotifications::deps() = savedDeps;
        PendingSync::directory() = savedDirectory;
    }
};

}  // namespace

// The last member of a button tells whether pressing it opens the app: view does so even without
// the lock, and the lock makes the others do so too. Words are matched without trimming, so "
// accept" in the third row is unknown and skipped. In the fourth row the empty word, share and the
// repeated view drop out, and VIEW matches in spite of its case.
TEST(PushButtons, WordsInOrderExactlyWithTheLock) {
    const auto en = lookupAppLocalizations(u"en");
    struct Case {
        const char* actions;
        bool lockOn;
        QList<PushButton> buttons;
    } cases[] = {
        {"accept,reject", false, {{"accept", "Accept", false}, {"reject", "Reject", false}}},
        {"accept,reject", true, {{"accept", "Accept", true}, {"reject", "Reject", true}}},
        {"view, accept", false, {{"view", "View", true}}},
        {"decline,,VIEW,share,view", false, {{"decline", "Decline", false}, {"view", "View", true}}},
        {"", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pushButtons(dataOf({{"actions", c.actions}}), *en, c.lockOn), c.buttons)
            << c.actions << " lock " << c.lockOn;
    // A message with no actions key at all behaves like one whose list is empty.
    EXPECT_TRUE(pushButtons({}, *en, false).isEmpty());
}

// The tag wins over the notification id, so two messages tagged debt-1 share one id. With neither
// present, the id is that of the empty string.
TEST(PushButtons, IdsAndChannelNames) {
    const QMap<QString, QString> tagged = dataOf({{"tag", "debt-1"}, {"notification_id", "n1"}});
    EXPECT_EQ(ActionableNotifications::_idFor(tagged), toastIdFor("debt-1"));
    EXPECT_EQ(ActionableNotifications::_idFor(dataOf({{"notification_id", "n1"}})), toastIdFor("n1"));
    EXPECT_EQ(ActionableNotifications::_idFor({}), toastIdFor(""));
    EXPECT_GE(ActionableNotifications::_idFor(dataOf({{"notification_id", "n-with-a-long-id-to-hash"}})), 0);

    const auto en = lookupAppLocalizations(u"en");
    EXPECT_EQ(ActionableNotifications::_channelName("requests_v2", *en),
              en->notificationsTexts().notifChannelRequests());
    // An unknown channel falls back to a general name instead of failing or showing the raw id.
    EXPECT_EQ(ActionableNotifications::_channelName("no_such_channel", *en), "Debts");
}

TEST_F(Background, ShowAndTheFailureNotice) {
    runTask(prefs->setString("language", "ar"));
    const QMap<QString, QString> data =
        dataOf({{"notification_id", "n7"}, {"title", "T"}, {"body", "B"}, {"actions", "accept,reject"}});
    runTask(ActionableNotifications::show(data));
    ASSERT_EQ(facility->shown.size(), 1u);
    // This must be a copy: later shows append to the vector and may reallocate it, while the
    // values are still needed for the answer and for the comparison of ids.
    const LocalNotification n = facility->shown[0];
    const auto ar = lookupAppLocalizations(u"ar");
    EXPECT_EQ(n.id, toastIdFor("n7"));
    EXPECT_EQ(n.title, "T");
    EXPECT_EQ(n.body, "B");
    EXPECT_EQ(n.channelId, "requests_v2") << "no channel id";
    EXPECT_EQ(n.channelName, ar->notificationsTexts().notifChannelRequests()) << "the stored language";
    EXPECT_FALSE(n.tag);
    // The payload has to give back the complete data, since it is all a later answer gets besides
    // the pressed button's id.
    EXPECT_EQ(ActionableNotifications::decode(n.payload), data);
    EXPECT_EQ(n.actions, (QList<PushButton>{{"accept", ar->receiptsTexts().actionAccept(), false},
                                            {"reject", ar->entriesTexts().actionReject(), false}}));

    // With a stored lock record, or one that cannot be read, every answer opens the app.
    secure->entries["app_lock"] = "{}";
    runTask(ActionableNotifications::show(data));
    EXPECT_TRUE(facility->shown[1].actions[0].opensApp);
    // The lock record is removed first, so only the failed read can explain why the buttons open
    // the app: an unreadable lock state counts as locked.
    secure->entries.clear();
    secure->failReads = true;
    runTask(ActionableNotifications::show(data));
    EXPECT_TRUE(facility->shown[2].actions[1].opensApp);

    // An answer without a stored token: the failure notice replaces the notification, without buttons.
    runTask(prefs->setString("language", "en"));
    // Reads work again and the storage is empty, so it is the absent token that makes the answer
    // fail.
    secure->failReads = false;
    runTask(notificationResponseInBackground({QStringLiteral("accept"), n.payload}));
    ASSERT_EQ(facility->shown.size(), 4u);
    const LocalNotification& failed = facility->shown[3];
    EXPECT_EQ(failed.id, n.id);
    EXPECT_EQ(failed.title, "Couldn't answer");
    EXPECT_EQ(failed.body, "Tap to open it in Kivora.");
    EXPECT_TRUE(failed.actions.isEmpty());
    QMap<QString, QString> cleared = data;
    // The key stays with an empty value instead of being removed. The rest of the data is kept, so
    // a tap on the notice still knows which notification it belongs to.
    cleared["actions"] = "";
    EXPECT_EQ(ActionableNotifications::decode(failed.payload), cleared);
    EXPECT_TRUE(fake->requests().isEmpty());
}

TEST_F(Background, AnswersWithTheStoredSession) {
    secure->entries["auth_token"] = "stored-token";
    const QString payload = QStringLiteral(R"({"notification_id":"n/7","actions":"accept"})");
    // The slash in the id n/7 is sent as %2F, so it stays inside one path segment and does not
    // split the address.
    fake->answer("POST", "/notifications/n%2F7/actions", 200, R"({"success":true})");
    runTask(notificationResponseInBackground({QStringLiteral("accept"), payload}));
    ASSERT_EQ(fake->requests().size(), 1);
    EXPECT_EQ(fake->requests()[0].body, QByteArray(R"({"action":"accept"})"));
    EXPECT_TRUE(facility->shown.empty());

    // The notification itself, "view", a missing id and a refusal.
    runTask(notificationResponseInBackground({std::nullopt, payload}));
    // Neither a tap on the notification itself nor view is an answer for the server, so the
    // request count stays at one and no failure notice appears.
    runTask(notificationResponseInBackground({QStringLiteral("view"), payload}));
    EXPECT_EQ(fake->requests().size(), 1);
    EXPECT_TRUE(facility->shown.empty());
    // A missing id gives false before anything is sent; the count of two further down confirms
    // that no request came from here.
    EXPECT_FALSE(runTask(answerWithStoredSession(std::nullopt, "accept")));
    fake->answer("POST", "/notifications/n%2F7/actions", 409, R"({"success":false,"error":{"code":"CONFLICT"}})");
    // The pressed button decides what is sent; it is not checked against the payload's list, which
    // names only accept. The 409 then leads to the same kind of notice as a missing token.
    runTask(notificationResponseInBackground({QStringLiteral("reject"), payload}));
    EXPECT_EQ(fake->requests().size(), 2);
    ASSERT_EQ(facility->shown.size(), 1u);
    EXPECT_EQ(facility->shown[0].title, lookupAppLocalizations(u"ckb")->notificationsTexts().notifActionFailedTitle())
        << "no stored language: Kurdish";
}

// The leading flag of a message says whether it has a notification part. In the first message the
// sync type takes precedence over its actions, and unread shows that values may be numbers instead
// of strings.
TEST_F(Background, HandlerStepsEachRunAndLogTheirFailure) {
    testing_support::LogCapture log;
    // A sync message is stored for the app.
    runTask(
        firebaseBackgroundHandler({false, {{"type", "sync"}, {"debts", "a,b"}, {"unread", 7}, {"actions", "accept"}}}));
    auto taken = runTask(PendingSync::take());
    ASSERT_TRUE(taken);
    EXPECT_TRUE(facility->shown.empty()) << "a sync shows nothing";

    // A stored file that is not an array fails the save, logged.
    {
        // The inner scope closes the file, and so flushes it, before the handler reads it. The
        // content is valid JSON of the wrong shape, which must fail the save rather than be
        // overwritten.
        QFile f(PendingSync::filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{}");
    }
    runTask(firebaseBackgroundHandler({false, {{"type", "sync"}, {"debts", "*"}}}));
    EXPECT_EQ(log.lines().filter("Pending sync not saved: ").size(), 1);

    // Data only with buttons is shown; with a notification part the system shows it; no buttons, nothing.
    runTask(firebaseBackgroundHandler({false, {{"notification_id", "n1"}, {"actions", "view"}, {"unread", "x"}}}));
    runTask(firebaseBackgroundHandler({true, {{"notification_id", "n2"}, {"actions", "view"}}}));
    runTask(firebaseBackgroundHandler({false, {{"notification_id", "n3"}}}));
    ASSERT_EQ(facility->shown.size(), 1u);
    EXPECT_EQ(facility->shown[0].id, toastIdFor("n1"));

    // The facility now throws from show; the handler turns that into a single log line.
    facility->fail = true;
    runTask(firebaseBackgroundHandler({false, {{"notification_id", "n4"}, {"actions", "accept"}}}));
    EXPECT_EQ(log.lines().filter("Notification with buttons not shown: ").size(), 1);
}
