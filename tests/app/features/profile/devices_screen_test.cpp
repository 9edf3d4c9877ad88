// The devices screen's view model over the sessions answer: its three looks, the list kept through a reload (a
// pull to refresh or a failed one), the cards' rows, renaming, and a sign-out question answered no.
#include "app/features/profile/presentation/devices_screen.h"
#include "app/core/network/http_client.h"
#include "app/core/session/profile_repository.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::CommandWatch;
using testing_support::drainEvents;
using testing_support::runCommand;
using Json = nlohmann::ordered_json;

// The other device. It has a name of its own beside the model name, and no last_used_at, so its
// card has to take the date from created_at.
Json phone() {
    return Json{{"id", 41},
                {"device_name", "Galaxy A54"},
                {"name", "Shop phone"},
                {"custom_name", "Shop phone"},
                {"platform", "android"},
                {"app_version", "2.4.1"},
                {"created_at", "2026-01-05T08:00:00Z"}};
}
// The device in use, without a name of its own or a version. Its last use at 22:30 UTC on 10
// February is 01:30 on the 11th in UTC+3, so a card that showed the UTC day would be caught.
Json thisPc() {
    return Json{{"id", 7},
                {"device_name", "Windows PC"},
                {"platform", "windows"},
                {"is_current", true},
                {"last_used_at", "2026-02-10T22:30:00Z"}};
}
// The code channels travel in the meta beside the list, not inside the sessions, so every scripted
// list brings one e-mail channel along.
QByteArray sessionsBody(const Json& sessions) {
    return fake_api::envelope(
        sessions,
        Json{{"meta",
              {{"code_channels", Json::array({{{"channel", "email"}, {"destination", "sh****@example.com"}}})}}}});
}

struct Devices : ::testing::Test {
    testing_support::TestSession parts;
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    fw::ProviderContainer container{parts.with(
        {profileRepositoryProvider.overrideWithValue(std::make_shared<ProfileRepository>(client)),
         appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>()))})};
    fw::SheetHost host;
    QSignalSpy opened{&host, &fw::SheetHost::openRequested};
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};
    // Held by pointer so that a test can script the answer first and create the model afterwards,
    // and can drop it before the fixture ends.
    std::unique_ptr<DevicesScreenModel> model;

    void SetUp() override {
        fw::setRootSheetHost(&host);
        testing_support::TestSession::signIn(container, testing_support::testUser(7));
    }
    // The model goes first, while the container and the host are still there. The root host is
    // cleared next, before the fixture's own host is destroyed.
    void TearDown() override {
        model.reset();
        fw::setRootSheetHost(nullptr);
    }
    // Setting the container is what starts the first load, so the answer has to be scripted before
    // this call.
    void show() {
        model = std::make_unique<DevicesScreenModel>();
        model->setContainer(&container);
    }
    void answer(const Json& sessions) { transport->answer("GET", "/me/sessions", 200, sessionsBody(sessions)); }
    void loaded() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->appearance() == DevicesScreenModel::Loaded; }, 5000));
    }
    // Both the method and the full path must match, so a rename's PATCH to "/me/sessions/41" does
    // not pass for a reload.
    int gets() const {
        int n = 0;
        for (const auto& r : transport->requests()) n += r.method == "GET" && r.path == "/me/sessions";
        return n;
    }
    QStringList labels() const {
        QStringList out;
        for (const SessionCardRow& row : model->sessionRows()) out << row.label;
        return out;
    }
};

}  // namespace

TEST_F(Devices, TheCardsRowsAndTheButtonForTheOthers) {
    answer(Json::array({thisPc(), phone()}));
    show();
    loaded();
    const QList<SessionCardRow> rows = model->sessionRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].sessionId, 7);
    EXPECT_TRUE(rows[0].current);
    EXPECT_EQ(rows[0].label, "Windows PC");
    EXPECT_EQ(rows[0].deviceName, "") << "no name of its own: no second line";
    EXPECT_EQ(rows[0].platformLine, "") << "neither Android nor iPhone, and no version";
    EXPECT_EQ(rows[0].lastUsed, "Last used \u20662026-02-11\u2069") << "the UTC+3 day of the last use";
    EXPECT_FALSE(rows[1].current);
    EXPECT_EQ(rows[1].label, "Shop phone");
    EXPECT_EQ(rows[1].deviceName, "Galaxy A54");
    EXPECT_EQ(rows[1].platformLine, "Android · \u20662.4.1\u2069");
    EXPECT_EQ(rows[1].lastUsed, "Last used \u20662026-01-05\u2069") << "from the sign-in without a last use";
    // The glyphs are compared only with each other, which leaves open what each platform's picture
    // is.
    EXPECT_NE(rows[0].glyph, rows[1].glyph);
    EXPECT_TRUE(model->showRemoveOthers());
    EXPECT_EQ(model->sessions().size(), 2);
    EXPECT_EQ(model->sessions()[1], rows[1]) << "QML gets the same typed rows";

    answer(Json::array({thisPc()}));
    model->retry();
    // Waits for the row count to fall from two to one. Waiting for Loaded would prove nothing,
    // since the old list keeps that look during a reload and the wait could end at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->sessionRows().size() == 1; }, 5000));
    EXPECT_FALSE(model->showRemoveOthers()) << "only this device";
}

TEST_F(Devices, APullKeepsTheListUntilTheNewAnswerAndAFailedOneKeepsItToo) {
    answer(Json::array({thisPc(), phone()}));
    show();
    loaded();

    // The held answer keeps the second GET open until release(), which gives the test time to look
    // at the list between the request and its answer.
    auto gate = transport->hold("GET", "/me/sessions", 200, sessionsBody(Json::array({thisPc()})));
    CommandWatch pull(model->refresh());
    // The first GET was the opening load. The checks below mean something only once the pull's own
    // request is out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets() == 2; }, 5000));
    EXPECT_FALSE(pull.ended()) << "ends only when the answer is in";
    EXPECT_EQ(model->appearance(), DevicesScreenModel::Loaded);
    EXPECT_EQ(labels(), QStringList({"Windows PC", "Shop phone"})) << "the list stays while it reloads";
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pull.ended(); }, 5000));
    EXPECT_EQ(labels(), QStringList({"Windows PC"}));

    transport->answer("GET", "/me/sessions", 503,
                      QByteArray(R"({"success":false,"code":"SERVICE_UNAVAILABLE","message":"Later."})"));
    runCommand(model->refresh());
    // The third GET shows that the failed pull really asked the server and did not just end early
    // with the old list.
    EXPECT_EQ(gets(), 3);
    EXPECT_EQ(model->appearance(), DevicesScreenModel::Loaded) << "a failed pull still ends and keeps the list";
    EXPECT_EQ(labels(), QStringList({"Windows PC"}));
}

TEST_F(Devices, NothingLoadedYetAFailureShowsTheErrorViewAndRetryLoadsAgain) {
    transport->fail("GET", "/me/sessions", FailureKind::connectionFailed);
    show();
    // With no earlier list to fall back on, the failure takes over the whole page, unlike a failed
    // pull over a loaded list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->appearance() == DevicesScreenModel::Failed; }, 5000));
    EXPECT_TRUE(model->errorOffline());
    EXPECT_FALSE(model->errorTitle().isEmpty());
    EXPECT_TRUE(model->sessionRows().isEmpty());

    answer(Json::array({thisPc()}));
    model->retry();
    loaded();
    EXPECT_EQ(labels(), QStringList({"Windows PC"}));
}

TEST_F(Devices, RenamingSendsTheTrimmedNameOrNullAndReloadsOnlyAfterASave) {
    struct Case {
        const char* what;
        QString typed;
        Json sent;
        int status;
        bool reloaded;
    };
    const Case cases[] = {
        {"a name", "  Till phone ", Json{{"name", "Till phone"}}, 200, true},
        {"spaces: back to no name", "   ", Json{{"name", nullptr}}, 200, true},
        {"refused", "Till phone", Json{{"name", "Till phone"}}, 422, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer(Json::array({thisPc(), phone()}));
        show();
        loaded();
        // The cases share one fixture, so the records of the case before are cleared and the GETs
        // are counted from a starting value instead of from zero.
        opened.clear();
        toasts.clear();
        const int before = gets();
        if (c.reloaded) answer(Json::array({thisPc(), phone()}));
        transport->answer("PATCH", "/me/sessions/41", c.status,
                          c.status == 200
                              ? fake_api::envelope(phone())
                              : QByteArray(R"({"success":false,"code":"VALIDATION_ERROR","message":"No."})"));
        CommandWatch rename(model->rename(41));
        // Checked without a wait: the sheet has to be open once the command has been started.
        ASSERT_EQ(opened.count(), 1);
        const QVariantMap sheet = opened[0][2].toMap();
        EXPECT_EQ(sheet.value("text"), "Shop phone") << "starts from the name of its own";
        EXPECT_EQ(sheet.value("hint"), "Galaxy A54");
        host.finish(opened[0][0].toInt(), c.typed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rename.ended(); }, 5000));
        // After a save the reload may already have sent its GET, which puts the PATCH second to
        // last. Without a reload it is the last request.
        const HttpRequest& patch = transport->requests().last().method == "PATCH"
                                       ? transport->requests().last()
                                       : transport->requests()[transport->requests().size() - 2];
        EXPECT_EQ(Json::parse(patch.body->toStdString()), c.sent);
        // A save and a refusal both give exactly one toast, so only its text tells them apart.
        ASSERT_EQ(toasts.count(), 1);
        EXPECT_EQ(toasts[0][0].toString() == "Device name saved", c.reloaded);
        if (c.reloaded) ASSERT_TRUE(QTest::qWaitFor([&] { return gets() == before + 1; }, 5000));
        // A refusal gives no event to wait for. Pending work is run first, so that a reload
        // wrongly set off would have its chance to show in the count.
        drainEvents();
        EXPECT_EQ(gets(), before + (c.reloaded ? 1 : 0));
        // Drops this case's model before the next one scripts its answers and builds its own.
        model.reset();
    }
}

TEST_F(Devices, ASignOutAnsweredNoSendsNothing) {
    answer(Json::array({thisPc(), phone()}));
    show();
    loaded();
    // Requests of every kind are counted, not just those for the list, so a code request would
    // show as well.
    const int before = int(transport->requests().size());
    CommandWatch one(model->signOut(41));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_TRUE(opened[0][2].toMap().value("title").toString().contains("Shop phone"));
    host.finishDismissed(opened[0][0].toInt());
    ASSERT_TRUE(QTest::qWaitFor([&] { return one.ended(); }, 5000));
    EXPECT_EQ(transport->requests().size(), before) << "no code asked, no reload";
    EXPECT_TRUE(toasts.isEmpty());
}
