// The notification records' readers and writers, the repositories' requests over a scripted transport, the
// route grammar and the links, and the notification-time texts.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/network/http_client.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/notifications/application/notification_links.h"
#include "app/features/notifications/data/notifications_repository.h"
#include "app/features/notifications/domain/notification_routes.h"
#include "app/features/notifications/domain/notification_time.h"
#include "app/features/notifications/domain/push_message.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_task.h"

#include <QUrl>
#include <gtest/gtest.h>

using testing_support::runTask;
using Json = nlohmann::ordered_json;

namespace {

// Holds just the three keys a record cannot do without. The failure cases below remove them one at
// a time, so a new required key belongs here too.
Json minimal() { return Json{{"id", "n1"}, {"type", "debt_created"}, {"created_at", "2026-02-01T09:00:00Z"}}; }

AppNotification read(const Json& j) { return AppNotification::fromJson(JsonReader(j)); }

// T has to be named at the call, since it appears only in the return type.
template <typename T>
T readAs(const Json& j) {
    return T::fromJson(JsonReader(j));
}

// Dereferences the parse result unchecked, so the text must be a valid ISO timestamp.
fw::Instant at(const char* iso) { return *fw::Instant::parseIso(QString::fromLatin1(iso)); }

}  // namespace

TEST(NotificationRecords, AbsentFieldsReadAsTheirDefaults) {
    const AppNotification n = read(minimal());
    EXPECT_EQ(n.title, "");
    EXPECT_EQ(n.body, "");
    EXPECT_EQ(n.subject.value, Json::object()) << "an empty map, not none";
    EXPECT_EQ(n.data.value, Json::object());
    EXPECT_FALSE(n.category);
    EXPECT_FALSE(n.actor);
    EXPECT_FALSE(n.route);
    // Follows from the missing read_at: a record without a read time counts as unread.
    EXPECT_TRUE(n.isUnread());

    const auto settings = readAs<NotificationSettings>(Json::object());
    EXPECT_TRUE(settings.push.isEmpty());
    EXPECT_EQ(settings.reminderHour, 10);
    // The extra parentheses are needed: without them the macro would split its arguments at the
    // commas inside the braces.
    EXPECT_EQ(settings.quietHours, (QuietHours{false, "22:00", "08:00"}));
    EXPECT_FALSE(settings.hideAmountsInPush);
    EXPECT_TRUE(settings.monthlySummary);
    EXPECT_FALSE(settings.shopDailySummary);
    EXPECT_EQ(settings.shopDailySummaryHour, 21);
    // The push map is empty here, so this shows that a category without an entry counts as
    // switched on.
    for (const auto& pair : kNotificationCategoryWords) EXPECT_TRUE(settings.pushEnabled(pair.value));

    const auto count = readAs<UnreadCount>(Json::object());
    EXPECT_EQ(count.total, 0);
    EXPECT_TRUE(count.byCategory.isEmpty());
    // A whole number written with a fraction part, 3.0, is accepted as the integer 3. The banner
    // id 12.0 below goes the same way.
    EXPECT_EQ(readAs<UnreadCount>(Json{{"total", 3.0}}).total, 3);

    // An explicit null title reads like an absent one, as the empty string.
    const auto banner = readAs<HomeBanner>(Json{{"id", 12.0}, {"title", nullptr}});
    EXPECT_EQ(banner.id, 12);
    EXPECT_EQ(banner.title, "");
    EXPECT_TRUE(banner.dismissible) << "absent means the user may close it";
    EXPECT_FALSE(banner.route);
}

// The same words go through both readers, the record's and the push message's, which must agree.
// Matching is case-sensitive, and an unknown word gives no category instead of a failed decode, so
// one new category on the server does not cost the whole record.
TEST(NotificationRecords, CategoryWordsAreExact) {
    const struct {
        Json word;
        std::optional<NotificationCategory> want;
    } cases[] = {{"debts", NotificationCategory::debts},
                 {"summaries", NotificationCategory::summaries},
                 {"Debts", std::nullopt},
                 {"cookies", std::nullopt},
                 {nullptr, std::nullopt}};
    for (const auto& c : cases) {
        Json j = minimal();
        j["category"] = c.word;
        EXPECT_EQ(read(j).category, c.want) << c.word.dump();
        PushMessage m;
        // Push data holds strings, so the null case is expressed by leaving the key out.
        if (c.word.is_string()) m.data.insert("category", QString::fromStdString(c.word.get<std::string>()));
        EXPECT_EQ(m.category(), c.want) << c.word.dump();
    }
}

TEST(NotificationRecords, WrongTypesFailTheDecode) {
    // Takes the base by value, so each case spoils its own copy.
    const auto with = [](Json base, const char* key, Json value) {
        base[key] = std::move(value);
        return base;
    };
    // Each decode is wrapped in a function so that it runs inside EXPECT_THROW; called while the
    // table is being built, the first exception would end the test. Every case has a single fault:
    // a required key missing, or one value of the wrong type. Nothing is coerced, so 1 is no bool
    // and "12" is no id.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"no id",
         [&] {
             Json j = minimal();
             j.erase("id");
             read(j);
         }},
        {"numeric id", [&] { read(with(minimal(), "id", 5)); }},
        {"no type",
         [&] {
             Json j = minimal();
             j.erase("type");
             read(j);
         }},
        {"no created_at",
         [&] {
             Json j = minimal();
             j.erase("created_at");
             read(j);
         }},
        {"read_at not a timestamp", [&] { read(with(minimal(), "read_at", "yesterday")); }},
        {"title a number", [&] { read(with(minimal(), "title", 4)); }},
        {"subject a list", [&] { read(with(minimal(), "subject", Json::array())); }},
        {"settings flag a text",
         [] {
             readAs<NotificationSettings>(Json{{"monthly_summary", "yes"}});
         }},
        {"push value not a bool",
         [] {
             readAs<NotificationSettings>(Json{{"push", {{"debts", 1}}}});
         }},
        {"by_category a text",
         [] {
             readAs<UnreadCount>(Json{{"by_category", {{"debts", "2"}}}});
         }},
        {"banner id a text",
         [] {
             readAs<HomeBanner>(Json{{"id", "12"}});
         }},
        {"banner without id",
         [] {
             readAs<HomeBanner>(Json{{"title", "x"}});
         }},
        {"banner title a number",
         [] {
             readAs<HomeBanner>(Json{{"id", 1}, {"title", 3}});
         }},
        {"dismissible a text",
         [] {
             readAs<HomeBanner>(Json{{"id", 1}, {"dismissible", "no"}});
         }},
    };
    for (const auto& [what, decode] : cases) EXPECT_THROW(decode(), DecodeError) << what;
}

TEST(NotificationRecords, WriterEmitsEveryKeyAndMapsCompareWithoutOrder) {
    Json j = minimal();
    j["subject"] = {{"a", 1}, {"b", 2}};
    const AppNotification n = read(j);
    const Json out = n.toJson();
    // ordered_json keeps the order of insertion, so this comparison pins the order of the written
    // keys as well as their presence.
    std::vector<std::string> keys;
    for (const auto& [k, v] : out.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "type", "category", "title", "body", "actor", "subject", "route",
                                              "data", "read_at", "created_at"}));
    // Absent optionals are written as null, not left out.
    EXPECT_TRUE(out["read_at"].is_null());
    EXPECT_TRUE(out["category"].is_null());
    EXPECT_EQ(read(out), n) << "the writer's output reads back as the same record";

    // ordered_json on its own compares members in sequence and would call these two subjects
    // different, so the record needs its own comparison for maps.
    Json swapped = minimal();
    swapped["subject"] = {{"b", 2}, {"a", 1}};
    EXPECT_EQ(read(swapped), n) << "maps compare as unordered maps";
    EXPECT_TRUE(n.toString().startsWith("AppNotification(id: n1, type: debt_created")) << n.toString().toStdString();

    const auto s = readAs<NotificationSettings>(Json{{"push", {{"debts", false}}}});
    EXPECT_FALSE(s.pushEnabled(NotificationCategory::debts));
    EXPECT_TRUE(s.pushEnabled(NotificationCategory::friends));
    // Changing one category must keep the others' entries: the stored "debts" is still there after
    // "friends" is switched off.
    EXPECT_TRUE(s.withPush(NotificationCategory::friends, false).push.contains("debts"));
    const Json written = s.toJson();
    EXPECT_EQ(written["quiet_hours"], (Json{{"enabled", false}, {"start", "22:00"}, {"end", "08:00"}}));
    // Only push was given, yet all seven settings are written, the rest with their defaults.
    EXPECT_EQ(written.size(), 7u);
}

// ---- The repositories ------------------------------------------------------------------------------------

namespace {

// Member order matters: the client is built from the transport and both repositories from the
// client. The repositories thus share one transport, where the requests of either can be read
// back.
struct Api {
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    NotificationsRepository notifications{client};
    HomeBannersRepository banners{client};
};

// Turns tasks with different results into one type, so that they fit into one table. The result is
// discarded, but an exception still reaches the awaiting caller. The task is taken by value and so
// lives in this coroutine's frame while it is awaited.
template <typename T>
QCoro::Task<void> drop(QCoro::Task<T> task) {
    co_await std::move(task);
}

}  // namespace

TEST(NotificationsRepository, EveryCallIsOneRequestWithItsPathQueryAndBody) {
    const Json feed = Json::array({minimal()});
    // The filters travel in the ListQuery and the page as a separate argument. The expected query
    // has the filters in the order given here and the page last.
    const ListQuery unread(QString(), std::nullopt, {{"status", {"unread"}}, {"category", {"debts"}}});
    // `data` is what the fake server answers, `body` what the request must carry. No body at all
    // and an empty object are different expectations: "read all" sends {}, while dismissing a
    // banner sends nothing.
    const struct {
        const char* what;
        QByteArray method;
        QString path;
        QString query;
        Json data;
        std::function<QCoro::Task<void>(Api&)> call;
        std::optional<Json> body;
    } cases[] = {
        {"list", "GET", "/notifications", "status=unread&category=debts&page=2", feed,
         [=](Api& a) { return drop(a.notifications.list(2, unread)); }, std::nullopt},
        {"count", "GET", "/notifications/unread-count", "", Json::object(),
         [](Api& a) { return drop(a.notifications.unreadCount()); }, std::nullopt},
        {"read, a slash in the id", "POST", "/notifications/a%2Fb/read", "", minimal(),
         [](Api& a) { return drop(a.notifications.markRead("a/b")); }, Json{{"opened", true}}},
        {"read all", "POST", "/notifications/read-all", "", Json::object(),
         [](Api& a) { return drop(a.notifications.markAllRead()); }, Json::object()},
        {"answer", "POST", "/notifications/n1/actions", "", nullptr,
         [](Api& a) { return drop(a.notifications.answer("n1", "accept")); }, Json{{"action", "accept"}}},
        {"settings", "GET", "/me/notification-settings", "", Json::object(),
         [](Api& a) { return drop(a.notifications.settings()); }, std::nullopt},
        {"update", "PUT", "/me/notification-settings", "", Json::object(),
         [](Api& a) {
             return drop(a.notifications.updateSettings(Json{{"reminder_hour", 7}}));
         },
         Json{{"reminder_hour", 7}}},
        {"register", "POST", "/me/devices", "", nullptr,
         [](Api& a) { return drop(a.notifications.registerDevice("tok", "windows")); },
         Json{{"fcm_token", "tok"}, {"platform", "windows"}}},
        {"unregister with a body", "DELETE", "/me/devices", "", nullptr,
         [](Api& a) { return drop(a.notifications.unregisterDevice("tok")); }, Json{{"fcm_token", "tok"}}},
        {"banners", "GET", "/home-banners", "", Json::array({{{"id", 4}}}),
         [](Api& a) { return drop(a.banners.list()); }, std::nullopt},
        {"dismiss without a body", "POST", "/home-banners/4/dismiss", "", nullptr,
         [](Api& a) { return drop(a.banners.dismiss(4)); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh set for each case, so the request count below starts at zero.
        Api a;
        // The path is left open, so a call to a wrong path still gets its answer and is then
        // reported by the comparison below.
        a.transport->answer(c.method, "*", 200, fake_api::envelope(c.data));
        EXPECT_NO_THROW(runTask(c.call(a)));
        // Has to be an ASSERT: back() on an empty list would be undefined. It also rules out a
        // second request behind the call.
        ASSERT_EQ(a.transport->requests().size(), 1);
        const HttpRequest& r = a.transport->requests().back();
        EXPECT_EQ(r.method, c.method);
        // The path is recorded without the base URL's /api/v1 and still encoded: the id "a/b" must
        // arrive as a%2Fb, or its slash would split it into two segments.
        EXPECT_EQ(r.path, c.path);
        // The pairs are joined in the order they were sent, so the order of the parameters is
        // checked too.
        QStringList pairs;
        for (const auto& [k, v] : r.query) pairs << k + u'=' + QString::fromUtf8(QUrl::toPercentEncoding(v));
        EXPECT_EQ(pairs.join(u'&'), c.query);
        if (c.body) {
            ASSERT_TRUE(r.body);
            // Compared after parsing, so spacing in the body does not matter.
            EXPECT_EQ(Json::parse(r.body->toStdString()), *c.body);
        } else {
            EXPECT_FALSE(r.body);
        }
    }
}

TEST(NotificationsRepository, AnswersDecodeOrFailAsInvalid) {
    // One Api serves the whole test. Each answer() scripted here takes over from the earlier one
    // for the same method, and the request count runs on to the final check.
    Api a;
    a.transport->answer("POST", "*", 200, fake_api::envelope(Json::object()));
    EXPECT_EQ(runTask(a.notifications.markAllRead()), 0) << "no \"updated\" reads as 0";
    a.transport->answer("POST", "*", 200, fake_api::envelope(Json{{"updated", 4}}));
    EXPECT_EQ(runTask(a.notifications.markAllRead()), 4);
    a.transport->answer("GET", "*", 200, fake_api::envelope(Json::object()));
    EXPECT_THROW(runTask(a.notifications.list(1, ListQuery())), ApiException) << "a list answer must be an array";
    a.transport->answer("GET", "*", 200, fake_api::envelope(Json::array({{{"id", "12"}}})));
    // A try block instead of EXPECT_THROW, because the code is checked too: a record that cannot
    // be decoded must surface as an ApiException for an invalid response, not as a bare
    // DecodeError.
    try {
        runTask(a.banners.list());
        ADD_FAILURE() << "a text id fails the answer";
    } catch (const ApiException& e) { EXPECT_EQ(e.code(), ApiException::kInvalidResponse); }
    // The data is null here. The message stands beside it in the envelope, and that is where
    // answer() has to take it from.
    a.transport->answer("POST", "*", 200, fake_api::envelope(nullptr, {{"message", "Accepted."}}));
    EXPECT_EQ(runTask(a.notifications.answer("n1", "accept")).message, "Accepted.");
    a.transport->answer("POST", "*", 503, "{}");
    EXPECT_THROW(runTask(a.notifications.markRead("n1")), ApiException) << "nothing caught";
    // Two markAllRead, one feed list, one banner list, one answer and one markRead make six. A
    // retry after the 503 would make seven.
    EXPECT_EQ(a.transport->requests().size(), 6) << "nothing retried";
}

// ---- Routes and links ------------------------------------------------------------------------------------

TEST(NotificationRoutes, TheGrammarInOrderWithItsFallbacks) {
    // The two sides of the id's length limit: 64 characters are accepted, 65 fall back.
    const QString id64(64, u'a'), id65(65, u'a');
    // Whatever the grammar does not recognise ends at /notifications instead of failing. Outer
    // spaces and empty segments are ignored, so "  /debt//Ab12/ " is debt/Ab12. Words are
    // case-sensitive. A friend id must be positive and fit 64 bits, which the twenty-digit one
    // does not. Debt and entry ids refuse a hyphen. A report's month needs a four-digit year and a
    // real month, so 2024-13 and 24-05 fall back, and so does a full web address.
    const struct {
        QString route;
        NotificationTarget want;
    } cases[] = {
        {"friends/requests", ScreenTarget{"/friends?tab=requests"}},
        {"friend/15", FriendTarget{15}},
        {"friend/0", ScreenTarget{"/notifications"}},
        {"friend/-3", ScreenTarget{"/notifications"}},
        {"friend/x", ScreenTarget{"/notifications"}},
        {"friend/99999999999999999999", ScreenTarget{"/notifications"}},
        {"  /debt//Ab12/ ", DebtTarget{"Ab12", std::nullopt}},
        {"debt/Ab12/entry/77", DebtTarget{"Ab12", QStringLiteral("77")}},
        {"debt/Ab-12", ScreenTarget{"/notifications"}},
        {"debt/" + id64, DebtTarget{id64, std::nullopt}},
        {"debt/" + id65, ScreenTarget{"/notifications"}},
        {"debt/Ab12/entry/7-7", ScreenTarget{"/notifications"}},
        {"change-request/C9", ChangeRequestTarget{"C9"}},
        {"debt-transfer/T1", DebtTransferTarget{"T1"}},
        {"plan", ScreenTarget{"/profile"}},
        {"notifications", ScreenTarget{"/notifications"}},
        {"home", ScreenTarget{"/home"}},
        {"debts", ScreenTarget{"/debts"}},
        {"debts/new", ScreenTarget{"/debts/new"}},
        {"friends", ScreenTarget{"/friends"}},
        {"Friends", ScreenTarget{"/notifications"}},
        {"me", ScreenTarget{"/profile"}},
        {"me/account", ScreenTarget{"/profile"}},
        {"me/devices", ScreenTarget{"/profile/devices"}},
        {"help", ScreenTarget{"/profile/help"}},
        {"legal/privacy", LegalTarget{"privacy"}},
        {"legal/terms", LegalTarget{"terms"}},
        {"legal/cookies", ScreenTarget{"/notifications"}},
        {"report/summary/2024-05", ScreenTarget{"/profile/reports/summary?month=2024-05"}},
        {"report/summary/2024-13", ScreenTarget{"/notifications"}},
        {"report/summary/24-05", ScreenTarget{"/notifications"}},
        {"", ScreenTarget{"/notifications"}},
        {"https://evil.example/x", ScreenTarget{"/notifications"}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseNotificationRoute(c.route), c.want) << c.route.toStdString();
    // The entry has no path of its own: it becomes a query parameter on its debt's page.
    EXPECT_EQ(std::get<DebtTarget>(parseNotificationRoute("debt/Ab12/entry/77")).location(), "/debts/Ab12?entry=77");
    EXPECT_EQ(ChangeRequestTarget{"C9"}.location(), "/requests/C9");
    EXPECT_EQ(DebtTransferTarget{"T1"}.location(), "/debt-transfers/T1");
}

TEST(NotificationRoutes, LinksAreTwoEncodedSegments) {
    // A missing id is written as "-" and a missing route as "notifications", so the link keeps its
    // two segments. Empty strings are treated like missing ones.
    EXPECT_EQ(notificationLink(std::nullopt, std::nullopt), "/n/-/notifications");
    EXPECT_EQ(notificationLink(QString(), QString()), "/n/-/notifications");
    EXPECT_EQ(notificationLink(QStringLiteral("Qw7"), QStringLiteral("debt/Ab12")), "/n/Qw7/debt%2FAb12");
    // A slash or question mark inside a value must be encoded, or it would start a new segment or
    // a query and the link could not be taken apart again.
    EXPECT_EQ(notificationLink(QStringLiteral("a/b"), QStringLiteral("x?y")), "/n/a%2Fb/x%3Fy");
    // std::any has no equality of its own, so the comparison goes by the location and the last
    // flag. The next check shows that the flag does count.
    EXPECT_EQ((OpenLocation{"/debts/A", std::any(5), false}), (OpenLocation{"/debts/A", {}, false}))
        << "the extra record takes no part";
    EXPECT_NE((OpenLocation{"/debts/A", {}, false}), (OpenLocation{"/debts/A", {}, true}));
}

// ---- Time and clock texts --------------------------------------------------------------------------------

TEST(NotificationTime, LabelsAroundMidnightInBaghdad) {
    const auto catalog = lookupAppLocalizations(u"en");
    const auto& en = *catalog;
    // 23:50 and 00:10 in UTC+3 on consecutive days, twenty minutes apart.
    const fw::Instant before = at("2026-03-01T20:50:00Z"), after = at("2026-03-01T21:10:00Z");
    EXPECT_EQ(baghdadDate(before), QDate(2026, 3, 1));
    EXPECT_EQ(baghdadDate(after), QDate(2026, 3, 2));
    // Twenty minutes have passed, but the date in Baghdad has changed, and the change of day wins
    // over the age: no "20 min ago" here.
    EXPECT_EQ(notificationTime(en, before, after), "23:50") << "yesterday shows its clock time";
    EXPECT_EQ(notificationDayLabel(en, QDate(2026, 3, 2), QDate(2026, 3, 2)), "Today");
    EXPECT_EQ(notificationDayLabel(en, QDate(2026, 3, 1), QDate(2026, 3, 2)), "Yesterday");
    // Only the present day and the one before have a word. Other days show their ISO date, and
    // that includes tomorrow, which the next check covers.
    EXPECT_TRUE(notificationDayLabel(en, QDate(2026, 2, 27), QDate(2026, 3, 2)).contains("2026-02-27"));
    EXPECT_TRUE(notificationDayLabel(en, QDate(2026, 3, 3), QDate(2026, 3, 2)).contains("2026-03-03"));

    // 15:00 in Baghdad. Even the oldest age below, 179 minutes, lands at 12:01 on the same day, so
    // none of these cases crosses midnight.
    const fw::Instant now = at("2026-03-02T12:00:00Z");
    // Ages are cut down to whole units: 59 minutes stay minutes, 60 become 1 h, and 179 give 2 h
    // with 59 minutes dropped. A time slightly in the future, as with clocks that disagree, reads
    // as "Just now" instead of a negative age.
    const struct {
        std::chrono::seconds before;
        const char* want;
    } ages[] = {{std::chrono::seconds(30), "Just now"}, {std::chrono::seconds(-5), "Just now"},
                {std::chrono::minutes(1), "1 min ago"}, {std::chrono::minutes(59), "59 min ago"},
                {std::chrono::minutes(60), "1 h ago"},  {std::chrono::minutes(179), "2 h ago"}};
    for (const auto& a : ages) EXPECT_EQ(notificationTime(en, now - a.before, now), a.want) << a.want;
}

TEST(NotificationTime, ClockTextsAndChoices) {
    const auto catalog = lookupAppLocalizations(u"en");
    const auto& en = *catalog;
    EXPECT_EQ(formatClock(9, 5), "09:05");
    // Parsing does not fail: an hour or minute that is missing or not a number becomes 0, part by
    // part. "8:x" keeps its hour and gives 8:00, while "ab:cd" gives 0:00.
    const struct {
        QString text;
        std::pair<int, int> want;
    } parsed[] = {{"7", {7, 0}}, {"", {0, 0}}, {"ab:cd", {0, 0}}, {"22:15", {22, 15}}, {"8:x", {8, 0}}};
    for (const auto& p : parsed) EXPECT_EQ(parseClock(p.text), p.want) << p.text.toStdString();
    EXPECT_EQ(clockLabel(en, 7), "7:00 AM");
    // The two special hours of a 12-hour clock: 0 and 12 are both shown as 12, told apart by AM
    // and PM. Later hours lose 12, so 21 is 9:00 PM.
    EXPECT_EQ(clockLabel(en, 0), "12:00 AM");
    EXPECT_EQ(clockLabel(en, 12), "12:00 PM");
    EXPECT_EQ(clockLabel(en, 21), "9:00 PM");
    EXPECT_EQ(clockLabel(en, 22, 15), "10:15 PM");
    // The default step is half an hour: 1440 / 30 = 48 choices, the last at 1410 minutes, 23:30. A
    // step of 60 gives 24.
    EXPECT_EQ(clockChoices().size(), 48);
    EXPECT_EQ(clockChoices(60).size(), 24);
    EXPECT_EQ(clockChoices().last(), "23:30");
    EXPECT_FALSE(clockChoices().contains("22:15")) << "a stored 22:15 selects no cell";
}

TEST(NotificationChannels, TheTwoFixedThenOnePerCategoryButReminders) {
    const auto catalog = lookupAppLocalizations(u"en");
    const auto& en = *catalog;
    const auto specs = androidChannelSpecs(en);
    QStringList ids;
    for (const auto& s : specs) ids << s.id;
    // Compared as a list, so the order counts too. Android knows a channel by its id and ties the
    // user's own settings to it, so a changed id would appear to users as a new channel.
    EXPECT_EQ(ids, (QStringList{"requests_v2", "reminders_v2", "friends", "debts", "entries", "changes", "plan",
                                "account", "announcements", "summaries"}));
    EXPECT_EQ(specs.first().name, "Waiting for your answer");
    EXPECT_EQ(channelDescription(en, NotificationCategory::friends), "Friend requests and when they are accepted");
}

// ---- Resolving a target ----------------------------------------------------------------------------------

namespace {

// Every read answers from its table: a record, an ApiException's status (0: no connection), or a broken answer.
struct Reads {
    std::optional<int> status;  // none: the record
    // Takes precedence over `status`: when set, a plain runtime_error is thrown, which is no
    // ApiException.
    bool broken = false;
    // Has no username unless a test sets one; the nameless case below relies on that.
    FriendSummary person;

    // The co_return makes this a coroutine, so what it throws is kept in the task and comes out
    // where the task is awaited, not where the reader's function is called. The record is taken by
    // value and stays in the coroutine's frame.
    template <typename T>
    QCoro::Task<T> answer(T record) const {
        if (broken) throw std::runtime_error("broken");
        if (status) throw *status == 0 ? ApiException::networkError() : ApiException(*status, QStringLiteral("X"));
        co_return record;
    }
    // The functions capture `this`, so this object has to outlive the reader and any task started
    // from it. resolve() satisfies that by running the task to its end before it returns.
    TargetReader reader() const {
        TargetReader r;
        r.friendSummary = [this](qint64) { return answer(person); };
        // The debt carries the id that was asked for, so a test can tell that the right one was
        // fetched.
        r.debt = [this](QString id) {
            Debt d;
            d.id = id;
            return answer(d);
        };
        r.changeRequest = [this](QString) { return answer(ChangeRequest{}); };
        r.transfer = [this](QString) { return answer(DebtTransfer{}); };
        return r;
    }
};

// Starts from the route's text, so the parser and the resolver are tested together.
LinkResolution resolve(const Reads& reads, const QString& route) {
    return runTask(resolveNotificationTarget(reads.reader(), parseNotificationRoute(route)));
}

}  // namespace

TEST(NotificationLinks, ResolutionByKindAndFailure) {
    Reads ok;
    ok.person.user.username = QStringLiteral("tara117");
    EXPECT_EQ(resolve(ok, "legal/terms"), LinkResolution(OpenLegalPage{"terms"}));
    EXPECT_EQ(resolve(ok, "friends/requests"), LinkResolution(OpenLocation{"/friends?tab=requests", {}, true}));
    EXPECT_EQ(resolve(ok, "debts/new"), LinkResolution(OpenLocation{"/debts/new", {}, false}));
    // The route has the friend's number, but the page goes by username, so the place can be built
    // only from the fetched summary.
    EXPECT_EQ(resolve(ok, "friend/117"), LinkResolution(OpenLocation{"/users/tara117", {}, false}));
    const LinkResolution debt = resolve(ok, "debt/Ab12/entry/77");
    EXPECT_EQ(debt, LinkResolution(OpenLocation{"/debts/Ab12?entry=77", {}, false}));
    // Checked on its own because equality ignores the extra. The any_cast needs exactly a Debt
    // inside and throws for anything else.
    EXPECT_EQ(std::any_cast<Debt>(std::get<OpenLocation>(debt).extra).id, "Ab12") << "the fetched record goes along";
    EXPECT_EQ(resolve(ok, "change-request/C9"), LinkResolution(OpenLocation{"/requests/C9", {}, false}));
    EXPECT_EQ(resolve(ok, "debt-transfer/T1"), LinkResolution(OpenLocation{"/debt-transfers/T1", {}, false}));

    // Copied from the good case, so the username is still there and the deleted flag alone
    // decides.
    Reads deleted = ok;
    deleted.person.user.isDeleted = true;
    EXPECT_EQ(resolve(deleted, "friend/117"), LinkResolution(TargetGone{}));
    // Without a username there is no page to open, so the friend counts as gone although the read
    // succeeded.
    Reads nameless;
    EXPECT_EQ(resolve(nameless, "friend/117"), LinkResolution(TargetGone{}));

    // Not found and forbidden give the same result for all four kinds of target that need a read.
    for (int status : {404, 403}) {
        Reads gone;
        gone.status = status;
        for (const char* route : {"debt/Ab12", "change-request/C9", "debt-transfer/T1", "friend/5"})
            EXPECT_EQ(resolve(gone, route), LinkResolution(TargetGone{})) << route << " " << status;
    }
    // Having no connection says nothing about whether the debt still exists. Its location can be
    // built from the route alone, so the page opens anyway, unlike after a 404.
    Reads offline;
    offline.status = 0;
    const LinkResolution place = resolve(offline, "debt/Ab12");
    EXPECT_EQ(place, LinkResolution(OpenLocation{"/debts/Ab12", {}, false}));
    EXPECT_FALSE(std::get<OpenLocation>(place).extra.has_value()) << "opened without a record";
    Reads failing;
    failing.status = 500;
    // A friend's page cannot be built without the username, so a failed read leads to the friends
    // list instead.
    EXPECT_EQ(resolve(failing, "friend/5"), LinkResolution(OpenLocation{"/friends", {}, true}));

    // The resolver turns only API failures into a result. Another exception passes through it
    // unchanged, and the caller has to be ready for that.
    Reads broken;
    broken.broken = true;
    EXPECT_THROW(resolve(broken, "debt/Ab12"), std::runtime_error) << "not a server answer: the caller's";
}
