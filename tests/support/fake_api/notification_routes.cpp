/*
 * Keeps notification feeds, settings and home banners in memory for each user and answers the
 * requests that read or change them. A user's data is made on first use: the main demo person gets
 * rich seeds, others an empty feed, no banners and default settings. New items reach a feed from
 * the world's events through deliver(), or from a timer that is checked at each notifications
 * request. Texts are stored in English and put into the reader's language on a copy for each
 * answer. The last method adds the records that the seeded routes open, and a second call finds
 * them and stops.
 */
#include "tests/support/fake_api/notification_routes.h"

#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QDateTime>
#include <QLocale>
#include <QUrl>
#include <algorithm>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

// Baghdad midnight that starts the day `daysBack` before today.
fw::Instant midnight(int daysBack) {
    const QDate day = baghdadToday().addDays(-daysBack);
    // The day's midnight is first taken as if it were UTC and then moved back by Baghdad's offset.
    // At UTC+3 the day starts at 21:00 UTC of the day before.
    return fw::Instant::fromMillis(QDateTime(day, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() -
                                   baghdad::kOffsetSeconds * 1000);
}

std::string iso(fw::Instant t) { return t.toIsoUtc().toStdString(); }

json personJson(qint64 id, const char* name) { return demoPerson(id, name).toJson(); }

// The record of an account that is gone: it still has an id, shows a general name, and carries the
// former name in a field of its own.
json deletedPerson() {
    PublicUser p;
    p.id = 199;
    p.name = QStringLiteral("Deleted account");
    p.isDeleted = true;
    p.deletedName = QStringLiteral("Bawan Latif");
    return p.toJson();
}

// A seed's text with each {value} in a first-strong isolate, as the service inserts names, amounts and titles.
std::string isolated(const char* text) {
    // U+2068 opens an isolate and U+2069 closes it, so a Latin name or amount does not upset the
    // order of a right-to-left sentence around it. Braces in a seed are therefore always markers
    // and must come in pairs.
    QString out = QString::fromUtf8(text);
    out.replace(u'{', QChar(0x2068)).replace(u'}', QChar(0x2069));
    return out.toStdString();
}

// A record's title and body in the reader's language.
json spoken(json n, DemoLanguage language) {
    // The record came in by value, so the stored one stays in English. A null text, such as a
    // banner without a body, is left alone.
    for (const char* key : {"title", "body"})
        if (n[key].is_string()) n[key] = say(language, QString::fromStdString(n[key].get<std::string>())).toStdString();
    return n;
}

// One row of the demo feed. A negative minute count with a day falls on the evening before it:
// {-10, 1} is 23:50 two days ago, and {-10, 0} is 23:50 yesterday. With day -1 the row moves along
// with the current time instead.
struct Seed {
    int minutesBefore;  // before now; or, with day >= 0, minutes after that day's Baghdad midnight (negative: before)
    int day;
    const char* category;
    const char* type;
    const char* title;
    const char* body;
    qint64 actor;  // 0: none; -1: the deleted account
    const char* actorName;
    const char* route;  // nullptr: none
    bool read;
};

json record(int n, const Seed& s, fw::Instant now) {
    // {15, 1} becomes 00:15 yesterday in Baghdad, while {25, -1} becomes 25 minutes before now.
    const fw::Instant created = s.day >= 0 ? midnight(s.day) + std::chrono::minutes(s.minutesBefore)
                                           : now - std::chrono::minutes(s.minutesBefore);
    // A read record counts as read five minutes after it was created. The person is built only for
    // a positive actor, so the null names of the other rows are never used.
    json out = {{"id", "ntf" + std::to_string(n)},
                {"type", s.type},
                {"category", s.category ? json(s.category) : json(nullptr)},
                {"title", isolated(s.title)},
                {"body", isolated(s.body)},
                {"actor", s.actor == 0  ? json(nullptr)
                          : s.actor < 0 ? deletedPerson()
                                        : personJson(s.actor, s.actorName)},
                {"subject", json::object()},
                {"route", s.route ? json(s.route) : json(nullptr)},
                {"data", json::object()},
                {"read_at", s.read ? json(iso(created + std::chrono::minutes(5))) : json(nullptr)},
                {"created_at", iso(created)}};
    return out;
}

// A row's position gives its id, the first being "ntf1", so a row put in the middle renumbers
// those after it. The order here need not be by time, because demoFeed() sorts. Among the rows are
// a missing category, a deleted actor, a missing route and a route with dots in it, which readers
// of the feed have to cope with.
const Seed kSeeds[] = {
    {2, -1, "entries", "entry_created", "{Aram Karim} recorded a payment",
     "{Aram} recorded a payment of {50,000 IQD} on {Car repair}. Confirm it when it arrives.", 101, "Aram Karim",
     "debt/dbtN7Kq2/entry/entN7a1", false},
    {25, -1, "changes", "change_requested", "{Dilan Hassan} asked for a change",
     "{Dilan} wants to move the due date of {Laptop} to the 15th.", 103, "Dilan Hassan", "change-request/chgK7m2",
     false},
    {70, -1, "debts", "debt_created", "{Karwan Salih} added a debt",
     "{Fridge}: {900,000 IQD} in 6 installments. It waits for your answer.", 108, "Karwan Salih", "debt/dbtN7Kq2",
     false},
    {130, -1, "friends", "friend_request", "{Goran Fattah} sent you a friend request",
     "Accept it to record debts together.", 118, "Goran Fattah", "friends/requests", false},
    {200, -1, "debts", "debt_transfer", "{Hawre Omar} wants to hand a debt to you",
     "{Groceries tab} would move to you. Review it before you accept.", 104, "Hawre Omar", "debt-transfer/trfP4x9",
     false},
    {-10, 0, "reminders", "due_today", "A payment is due today",
     "{Car repair}: {250,000 IQD} from {Aram Karim} is due today.", 0, nullptr, "debt/dbtN7Kq2", false},
    {10, 0, "summaries", "shop_daily_summary", "Your day at the shop",
     "Given on credit today: {120,000 IQD}. Collected: {85,000 IQD}.", 0, nullptr, "report/summary/2026-02", false},
    {-10, 1, "entries", "entry_confirmed", "{Shirin Ahmed} confirmed your payment",
     "Your payment of {20 USD} on {Laptop} is confirmed.", 102, "Shirin Ahmed", "debt/dbtN7Kq2", false},
    {15, 1, "friends", "friend_accepted", "{Tara Ibrahim} accepted your friend request",
     "You can now record debts with {Tara}.", 117, "Tara Ibrahim", "friend/117", false},
    {600, 1, "announcements", "announcement", "New: export reports as PDF",
     "Every report now has a PDF you can print or send.", 0, nullptr, "help", false},
    {900, 1, "debts", "debt_deleted", "A debt is no longer there", "{Taxi money} was removed by the other party.", 115,
     "Avan Hama", "debt/dbtGone404", false},
    {-10, 2, "plan", "plan_limit", "You reached your plan's limit",
     "Free plans lend to 5 people at once. See what the plan offers.", 0, nullptr, "plan", false},
    {20, 2, "account", "account_changed", "Your account was updated", "The Kivora team confirmed your phone number.", 0,
     nullptr, "me/account", true},
    {480, 2, "debts", "debt_accepted", "{Soran Mahmoud} accepted {Concert tickets}", "The debt is active now.", 106,
     "Soran Mahmoud", "debt/dbtN7Kq2", true},
    {720, 3, "entries", "entry_rejected", "{Bawan Latif} declined a payment",
     "The payment of {10,000 IQD} was not confirmed.", -1, nullptr, "debt/dbtN7Kq2", false},
    {300, 3, "changes", "change_accepted", "{Hemin Jalal} accepted your change", "{Phone screen} now ends on the 20th.",
     112, "Hemin Jalal", "change-request/chgK7m2", true},
    {1000, 4, "reminders", "overdue", "A payment is overdue",
     "{Groceries tab}: {125,000 IQD} from {Hawre Omar} was due 4 days ago.", 0, nullptr, "debt/dbtN7Kq2", true},
    {420, 4, "friends", "friend_request", "{Kawa Majid} sent you a friend request",
     "Accept it to record debts together.", 123, "Kawa Majid", "friends/requests", true},
    {600, 5, "debts", "debt_settled", "{Office lunches} is settled", "{Lana Faraj} paid the last {6.45 USD}.", 111,
     "Lana Faraj", "debt/dbtN7Kq2", true},
    {200, 5, "summaries", "monthly_summary", "Your month in Kivora", "3 debts paid off, 9 payments on time.", 0,
     nullptr, "report/summary/2026-01", true},
    {-5, 6, "announcements", "announcement", "We updated our privacy policy", "Read what changed and why.", 0, nullptr,
     "legal/privacy", true},
    {780, 6, "entries", "entry_created", "{Nasreen Ali} recorded a payment",
     "{Shop credit}: {50,000 IQD} paid. Confirm it when it arrives.", 107, "Nasreen Ali", "debt/dbtN7Kq2/entry/entN7a1",
     true},
    {500, 7, "debts", "debt_created", "{Zhino Rashid} added a debt", "{Wedding gift share}: {100,000 IQD}.", 109,
     "Zhino Rashid", "debt/dbtN7Kq2", true},
    {100, 8, "changes", "change_rejected", "{Sara Mustafa} declined your change", "{Course fees} keeps its schedule.",
     113, "Sara Mustafa", "change-request/chgK7m2", true},
    {900, 9, "reminders", "due_soon", "A payment is due in 3 days", "{Car repair}: {250,000 IQD} from {Aram Karim}.", 0,
     nullptr, "debt/dbtN7Kq2", true},
    {400, 10, "friends", "friend_accepted", "{Rebwar Anwar} accepted your friend request",
     "You can now record debts with {Rebwar}.", 114, "Rebwar Anwar", "friend/114", true},
    {660, 11, nullptr, "legacy", "A message from an older version", "Open the app to see what changed.", 0, nullptr,
     "debt/Ab-12/../x", true},
    {300, 11, "entries", "entry_confirmed", "{Bryar Qadir} confirmed your payment",
     "Your payment of {30,000 IQD} is confirmed.", 110, "Bryar Qadir", "debt/dbtN7Kq2", true},
    {-20, 12, "debts", "debt_rejected", "{Hemin Jalal} declined {Phone screen}", "The debt was not accepted.", 112,
     "Hemin Jalal", "debt/dbtN7Kq2", true},
    {30, 12, "plan", "plan_expiring", "Your plan renews in 3 days", "Nothing to do: it renews on its own.", 0, nullptr,
     "plan", true},
    {700, 13, "account", "account_changed", "Your sign-in was used on a new PC",
     "If it was not you, remove the device.", 0, nullptr, "me/devices", true},
    {500, 14, "debts", "debt_transfer", "{Shvan Kamal} handed a debt to you", "Review the transfer before you accept.",
     116, "Shvan Kamal", "debt-transfer/trfP4x9", true},
    {800, 15, "entries", "entry_created", "{Hana Abdullah} recorded a payment",
     "{Generator share}: {100,000 IQD} paid.", 121, "Hana Abdullah", "debt/dbtN7Kq2/entry/entN7a1", true},
    {300, 16, "announcements", "announcement", "Our terms of use changed", "The new terms apply from next month.", 0,
     nullptr, "legal/terms", true},
    {900, 17, "friends", "friend_request", "{Darya Hussein} sent you a friend request",
     "Accept it to record debts together.", 122, "Darya Hussein", "friends", true},
    {420, 18, "changes", "change_requested", "{Nian Sabir} asked to delete a debt",
     "{Nian} wants to remove {Shared taxi}.", 119, "Nian Sabir", "change-request/chgK7m2", true},
    {600, 19, "summaries", "monthly_summary", "Your month in Kivora", "2 debts paid off, 6 payments on time.", 0,
     nullptr, "report/summary/2025-12", true},
    {200, 20, "debts", "debt_created", "{Baran Yousif} added a debt", "{Books}: {45,000 IQD}.", 120, "Baran Yousif",
     "debt/dbtN7Kq2", true},
    {100, 20, "reminders", "due_soon", "A payment is due tomorrow", "{Laptop}: {20 USD} to {Dilan Hassan}.", 0, nullptr,
     "home", true},
    {50, 21, "account", "welcome", "Welcome to Kivora", "Record what friends owe you and what you owe them.", 0,
     nullptr, nullptr, true},
};

// "push" names only the categories that were set one way or the other; a category that is not
// listed has no stored choice.
json demoSettings() {
    return {{"push", {{"announcements", false}}},
            {"reminder_hour", 9},
            {"quiet_hours", {{"enabled", true}, {"start", "23:00"}, {"end", "07:30"}}},
            {"hide_amounts_in_push", false},
            {"monthly_summary", true},
            {"shop_daily_summary", true},
            {"shop_daily_summary_hour", 21}};
}

// The top-level keys match those of demoSettings(). A PUT drops top-level keys that the stored
// settings do not have, so a new setting must be added to both functions. The quiet hours keep
// their times even while they are off.
json defaultSettings() {
    return {{"push", json::object()},
            {"reminder_hour", 10},
            {"quiet_hours", {{"enabled", false}, {"start", "22:00"}, {"end", "08:00"}}},
            {"hide_amounts_in_push", false},
            {"monthly_summary", true},
            {"shop_daily_summary", false},
            {"shop_daily_summary_hour", 21}};
}

// Banner ids are numbers, unlike the notifications' text ids, and the dismiss route parses its
// segment accordingly. The second banner has no body, so readers must accept null there.
json bannerSeeds() {
    return json::array(
        {{{"id", 41},
          {"title", "Reports are here"},
          {"body", "See who owes what, month by month, and save it as a PDF."},
          {"route", "report/summary/2026-02"},
          {"dismissible", true}},
         {{"id", 42}, {"title", "Invite a friend"}, {"body", nullptr}, {"route", "friends"}, {"dismissible", false}}});
}

// The path is split before it is decoded, so an encoded slash stays inside its segment. A missing
// segment gives an empty string.
QString segment(const RecordedRequest& r, int i) { return QUrl::fromPercentEncoding(r.rawPath.split('/').value(i)); }

bool unread(const json& n) { return n["read_at"].is_null(); }

}  // namespace

json NotificationRoutes::demoFeed(DemoLanguage language) {
    const fw::Instant now = AppClock::now();
    json out = json::array();
    // Counted for rows that are left out too, so an id belongs to the same row at any time of day.
    int n = 0;
    for (const Seed& s : kSeeds) {
        json r = spoken(record(++n, s, now), language);
        // A midnight seed of today that has not happened yet is left out.
        if (QString::fromStdString(r["created_at"].get<std::string>()) > now.toIsoUtc()) continue;
        out.push_back(std::move(r));
    }
    // All times are UTC text in one format, so comparing the text compares the times. Rows with
    // equal times keep the table's order.
    std::stable_sort(out.begin(), out.end(), [](const json& a, const json& b) {
        return a["created_at"].get<std::string>() > b["created_at"].get<std::string>();
    });
    return out;
}

json NotificationRoutes::demoBanners(DemoLanguage language) {
    json out = json::array();
    for (const json& b : bannerSeeds()) out.push_back(spoken(b, language));
    return out;
}

// Builds a feed of any length by going round the seed table. The rows are 37 minutes apart and
// come out newest first without sorting.
json NotificationRoutes::bulkFeed(int count) {
    const fw::Instant now = AppClock::now();
    json out = json::array();
    for (int i = 0; i < count; ++i) {
        const Seed& s = kSeeds[i % std::size(kSeeds)];
        // The row is copied because its timing is replaced: day -1 makes the minutes count back
        // from now. For i = 3 that is 111 minutes ago and, as 3 % 3 is 0, unread; i = 4 is 148
        // minutes ago and read.
        Seed spread = s;
        spread.day = -1;
        spread.minutesBefore = i * 37;
        spread.read = i % 3 != 0;
        out.push_back(record(i + 1, spread, now));
    }
    return out;
}

json& NotificationRoutes::feedOf(qint64 user) {
    // The seeded times are fixed at this first use. Later requests work on the same records, so
    // what was read stays read.
    if (!feeds_.contains(user)) feeds_.insert(user, user == DemoWorld::kShilan ? demoFeed() : json::array());
    return feeds_[user];
}

json& NotificationRoutes::settingsOf(qint64 user) {
    if (!settings_.contains(user))
        settings_.insert(user, user == DemoWorld::kShilan ? demoSettings() : defaultSettings());
    return settings_[user];
}

json& NotificationRoutes::bannersOf(qint64 user) {
    // Dismissals are kept apart in dismissed_, so this list itself does not shrink.
    if (!banners_.contains(user)) banners_.insert(user, user == DemoWorld::kShilan ? bannerSeeds() : json::array());
    return banners_[user];
}

namespace {

// "50,000 IQD", "20 USD", "12.50 USD": amounts as the service writes them into its sentences.
QString amountText(const Money& m) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Amounts are whole numbers of the smallest unit: hundredths for a currency with two decimals,
    // otherwise taken as they are.
    const qint64 unit = m.currency.decimals() == 2 ? 100 : 1;
    // Decimals appear only when there is a remainder: 2000 in hundredths gives "20", 1250 gives
    // "12.50".
    const QString number = m.amount % unit == 0 ? english.toString(m.amount / unit)
                                                : english.toString(double(m.amount) / double(unit), 'f', 2);
    return number + u' ' + m.currency.code();
}

// The app's routes take ids of letters and digits only; other demo ids open the list.
bool routable(const QString& id) {
    if (id.isEmpty()) return false;
    // isLetterOrNumber() also accepts letters of other scripts, hence the ASCII limit. "dbtN7Kq2"
    // passes, while "dbt_demo_1" fails on its underscore.
    for (const QChar c : id)
        if (c.unicode() > 127 || !c.isLetterOrNumber()) return false;
    return true;
}

}  // namespace

// Turns the world's events into feed records. delivered_ remembers how far earlier calls came, so
// each event is handled once; this relies on the world's list growing only at its end.
void NotificationRoutes::deliver(const DemoWorld& world) {
    for (; delivered_ < world.notifications.size(); ++delivered_) {
        const WorldNotification& w = world.notifications[delivered_];
        const StoredDebt* stored = world.find(w.debtId);
        // An event whose debt is gone or hidden from its recipient is passed over for good, since
        // the loop still moves on.
        if (!stored || !world.sees(*stored, w.user)) continue;
        // The debt is read as the recipient sees it, so title and amount are those of the
        // recipient's side.
        const Debt d = world.debtFor(*stored, w.user);
        const QString who = world.person(w.actor).name;
        const QString amount = d.principal ? amountText(*d.principal) : QString();
        std::optional<Entry> entry;
        // An event without an entry id matches nothing, which leaves the entry unset and the
        // amount text empty.
        for (const json& e : stored->entries)
            if (!w.entryId.isEmpty() && e.value("id", std::string()) == w.entryId.toStdString())
                entry = world.entryFor(*stored, e, w.user);
        const QString paid = entry ? amountText(entry->amount) : QString();
        const bool payment = entry && entry->kind == EntryKind::payment;
        // Hides the translating say() of the same name inside this function: this one only fills
        // the numbered places and leaves the sentence in English for storage.
        const auto say = [](const char* english, const QStringList& values) {
            return composeSentence(QString::fromLatin1(english), values);
        };
        const QString titled = composeSentence(QStringLiteral("%1"), {d.title});
        // The branches below change only what differs from these defaults: the category "debts"
        // and the debt's title as the body.
        const char* category = "debts";
        QString title, body = titled;
        if (w.kind == u"debt_created") {
            title = say("%1 added a debt", {who});
            body = amount.isEmpty() ? say("%1 waits for your answer.", {d.title})
                                    : say("%1: %2. It waits for your answer.", {d.title, amount});
        } else if (w.kind == u"debt_accepted") {
            title = say("%1 accepted %2", {who, d.title});
            body = QStringLiteral("The debt is active now.");
        } else if (w.kind == u"debt_rejected") {
            title = say("%1 declined %2", {who, d.title});
            body = QStringLiteral("The debt was not accepted.");
        } else if (w.kind == u"debt_reminder") {
            category = "reminders";
            title = say("%1 reminded you of %2", {who, d.title});
        } else if (w.kind == u"entry_confirmed") {
            category = "entries";
            title = say(payment ? "%1 confirmed your payment of %2" : "%1 confirmed your charge of %2", {who, paid});
        } else if (w.kind == u"entry_rejected") {
            category = "entries";
            title = say(payment ? "%1 rejected a payment of %2" : "%1 rejected a charge of %2", {who, paid});
        } else if (w.kind == u"change_accepted") {
            category = "changes";
            title = say("%1 accepted your change", {who});
        } else if (w.kind == u"change_rejected") {
            category = "changes";
            title = say("%1 declined your change", {who});
        } else if (w.kind == u"transfer_accepted") {
            title = say("%1 took over %2", {who, d.title});
            body = QStringLiteral("The debt is between you and them now.");
        } else if (w.kind == u"transfer_rejected") {
            title = say("%1 declined %2", {who, d.title});
            body = QStringLiteral("The debt stays as it is.");
        } else if (w.kind == u"invite_claimed") {
            title = say("%1 joined through your link", {who});
        } else {
            // An unknown kind adds nothing to the feed, but it still counts as delivered.
            continue;
        }
        // Falls back step by step. With usable ids the route is like
        // "debt/dbtN7Kq2/entry/entN7a1"; an unusable entry id leaves the debt's page, and an
        // unusable debt id leaves the list.
        QString route = QStringLiteral("debts");
        if (routable(d.id)) route = QStringLiteral("debt/") + d.id;
        if (routable(d.id) && entry && routable(entry->id)) route += QStringLiteral("/entry/") + entry->id;
        const fw::Instant now = AppClock::now();
        // The number is the event's place in the world's list, so skipped events leave gaps. The
        // "ntf_live" prefix keeps these ids apart from the seeds' "ntf1", "ntf2" and so on.
        json n = {{"id", "ntf_live" + std::to_string(delivered_ + 1)},
                  {"type", w.kind.toStdString()},
                  {"category", category},
                  {"title", title.toStdString()},
                  {"body", body.toStdString()},
                  {"actor", world.person(w.actor).toJson()},
                  {"subject", json::object()},
                  {"route", route.toStdString()},
                  {"data", json::object()},
                  {"read_at", nullptr},
                  {"created_at", iso(now)}};
        json& feed = feedOf(w.user);
        // The list answer walks the feed in stored order, so a new record has to go in front to
        // come first.
        feed.insert(feed.begin(), std::move(n));
    }
}

// Lets one more notification appear while the demo is open. The first call that lists unread items
// starts the wait, and the first notifications request at or after the due time adds the record.
// It happens once per object and only for the main demo person.
void NotificationRoutes::arrive(const RecordedRequest& r, qint64 viewer) {
    if (viewer != DemoWorld::kShilan || arrived_) return;
    const fw::Instant now = AppClock::now();
    if (!arrivalDue_) {
        // The unread count does not start the wait, because its path ends differently, and neither
        // does a list without the unread filter.
        if (r.method == "GET" && r.rawPath.endsWith("/notifications") &&
            queryValue(r, QStringLiteral("status")) == u"unread")
            arrivalDue_ = now + kArrivalAfter;
        return;
    }
    if (now < *arrivalDue_) return;
    arrived_ = true;
    // The texts are empty because they are set below. Zero minutes before the due time dates the
    // record at the moment it was due, not at the later request that brought it in.
    const Seed seed{0, -1, "entries", "entry_created", "", "", 101, "Aram Karim", "debt/dbtN7Kq2/entry/entN7a1", false};
    json n = record(0, seed, *arrivalDue_);
    n["id"] = kArrivalId.toStdString();
    // Kept in English like every stored notification: each read says it in that request's language.
    n["title"] = composeSentence(QStringLiteral("%1 recorded a payment of %2"),
                                 {QStringLiteral("Aram Karim"), QStringLiteral("75,000 IQD")})
                     .toStdString();
    n["body"] = "Confirm it when it arrives.";
    json& feed = feedOf(viewer);
    feed.insert(feed.begin(), std::move(n));
}

// Answers the request if it belongs here, and returns nothing to leave it to the caller. Segments
// are counted with the empty one before the first slash: "/api/v1/notifications" has 4, and
// "/api/v1/notifications/ntf1/read" has 6, with the id at 4 and the action at 5.
std::optional<Answer> NotificationRoutes::handle(const RecordedRequest& r, qint64 viewer) {
    const QList<QByteArray> seg = r.rawPath.split('/');  // "", "api", "v1", ...
    const QByteArray resource = seg.value(3);
    if (resource == "notifications") {
        // Runs before the feed is read, so the request that finds the arrival due already shows or
        // counts it.
        arrive(r, viewer);
        json& feed = feedOf(viewer);
        if (seg.size() == 4 && r.method == "GET") {
            listQueries.append(r.rawQuery);
            const QString status = queryValue(r, QStringLiteral("status"));
            const QString category = queryValue(r, QStringLiteral("category"));
            const QString q = queryValue(r, QStringLiteral("q")).toLower();
            const DemoLanguage language = languageOf(r);
            json matching = json::array();
            for (const json& stored : feed) {
                // Translated before the filters, so a search matches the words the reader sees and
                // not the stored English.
                const json n = spoken(stored, language);
                if (status == u"unread" && !unread(n)) continue;
                // A record with a null category differs from any text, so it shows only when no
                // category is asked for.
                if (!category.isEmpty() && n["category"] != category.toStdString()) continue;
                if (!q.isEmpty() &&
                    !QString::fromStdString(n["title"].get<std::string>() + " " + n["body"].get<std::string>())
                         .toLower()
                         .contains(q))
                    continue;
                matching.push_back(n);
            }
            // Paging comes after the filters, so pages are cut from the matching records only.
            return pageOf(matching, r, 20);
        }
        if (seg.size() == 5 && seg[4] == "unread-count" && r.method == "GET") {
            qint64 total = 0;
            // Must start as an object: value() throws on a null json, and a feed with nothing
            // unread should still answer {}.
            json by = json::object();
            for (const json& n : feed) {
                if (!unread(n)) continue;
                ++total;
                // A record without a category counts in the total only. With three unread, one of
                // them uncategorised, the total is 3 while the categories add up to 2.
                if (n["category"].is_string()) {
                    const std::string c = n["category"].get<std::string>();
                    by[c] = by.value(c, qint64(0)) + 1;
                }
            }
            return Answer::envelope({{"total", total}, {"by_category", by}});
        }
        if (seg.size() == 5 && seg[4] == "read-all" && r.method == "POST") {
            // Refused before anything is touched, so the feed stays unread and a later try can
            // succeed.
            if (refuseReadAll) return refusal(503, "SERVICE_UNAVAILABLE", "Try again in a moment.");
            qint64 updated = 0;
            // Taken once, so all records marked by this call share the same time. Those read
            // earlier keep theirs and are not in the returned number.
            const std::string now = AppClock::now().toIsoUtc().toStdString();
            for (json& n : feed)
                if (unread(n)) {
                    n["read_at"] = now;
                    ++updated;
                }
            return Answer::envelope({{"updated", updated}}, {{"message", "All caught up."}});
        }
        if (seg.size() == 6 && r.method == "POST") {
            const std::string id = segment(r, 4).toStdString();
            json* found = nullptr;
            // The pointer leads into the feed itself, so a change through it is stored. Nothing
            // may be added to the feed while it is in use.
            for (json& n : feed)
                if (n["id"] == id) found = &n;
            if (!found) return refusal(404, "NOT_FOUND", "This notification is no longer available.");
            if (seg[5] == "read") {
                // A second read keeps the first time, so repeating the call changes nothing.
                if (unread(*found)) (*found)["read_at"] = AppClock::now().toIsoUtc().toStdString();
                return Answer::envelope(spoken(*found, languageOf(r)));
            }
            // The action is acknowledged without being looked at, and the record stays as it was,
            // unread included.
            if (seg[5] == "actions") return Answer::envelope(nullptr, {{"message", "Done."}});
        }
        return std::nullopt;
    }
    if (resource == "me" && seg.value(4) == "notification-settings") {
        json& settings = settingsOf(viewer);
        if (r.method == "GET") return Answer::envelope(settings);
        if (r.method == "PUT") {
            const auto patch = r.json();
            if (!patch || !patch->is_object())
                return refusal(422, "VALIDATION_ERROR", "The settings must be an object.");
            // Recorded before the refusal below, so the list also holds well-formed patches that
            // were turned down.
            settingsPatches.append(*patch);
            if (refuseSettingsKey && patch->contains(refuseSettingsKey->toStdString()))
                return refusal(422, "VALIDATION_ERROR", "This setting cannot be changed right now.");
            for (const auto& [key, value] : patch->items()) {
                // These two are merged key by key: {"quiet_hours": {"start": "22:30"}} changes the
                // start and keeps "enabled" and "end". New inner keys are accepted, which lets
                // "push" grow from empty. Other settings are replaced whole, and unknown ones are
                // ignored.
                if ((key == "push" || key == "quiet_hours") && value.is_object())
                    for (const auto& [inner, v] : value.items()) settings[key][inner] = v;
                else if (settings.contains(key)) settings[key] = value;
            }
            return Answer::envelope(settings);
        }
        return std::nullopt;
    }
    if (resource == "me" && seg.value(4) == "devices" && seg.size() == 5 &&
        (r.method == "POST" || r.method == "DELETE")) {
        // The call is only noted, with null when the body is not JSON; no device list is kept.
        deviceCalls.append({r.method, r.json().value_or(json(nullptr))});
        return Answer::envelope(nullptr, {{"message", "OK"}});
    }
    if (resource == "home-banners") {
        json& banners = bannersOf(viewer);
        if (seg.size() == 4 && r.method == "GET") {
            // Dismissed banners are filtered out at each read, per viewer, so one person's
            // dismissal does not hide a banner from another.
            json shown = json::array();
            for (const json& b : banners)
                if (!dismissed_[viewer].contains(b["id"].get<qint64>())) shown.push_back(spoken(b, languageOf(r)));
            return Answer::envelope(shown);
        }
        if (seg.size() == 6 && seg[5] == "dismiss" && r.method == "POST") {
            const qint64 id = segment(r, 4).toLongLong();
            // Refused before the id is noted, so the banner is still there at the next read.
            if (refuseDismiss == id) return refusal(500, "SERVER_ERROR", "Something went wrong.");
            dismissed_[viewer].insert(id);
            return Answer::envelope(nullptr);
        }
    }
    return std::nullopt;
}

// Adds a debt, a change request and a transfer under the ids that routes link to, each copied from
// a demo record so that its shape is complete.
void NotificationRoutes::seedRouteTargets(DemoWorld& world) {
    // The linked debt marks the work as done; without this check a second call would add the
    // copies again.
    if (world.find(kRouteDebt)) return;
    const StoredDebt* source = world.find(QStringLiteral("dbt_demo_1"));
    if (source) {
        // Copied by value because the source lies inside world.debts, and the append below may
        // move that list's items.
        StoredDebt copy = *source;
        copy.record["id"] = kRouteDebt.toStdString();
        copy.record["title"] = "Rent share";
        copy.record["reference"] = "KV-1A90";
        bool first = true;
        for (json& e : copy.entries) {
            e["id"] = first ? kRouteEntry.toStdString() : (kRouteEntry + QStringLiteral("b")).toStdString();
            if (e.contains("debt_id")) e["debt_id"] = kRouteDebt.toStdString();
            first = false;
        }
        world.debts.append(std::move(copy));
    }
    // The linked request is one of its own on the linked debt: on its source's debt it would list as that
    // request twice.
    for (const json& c : json(world.changes))
        if (c["debt"].value("id", std::string()) == "dbt_demo_1" && world.seesChange(c, DemoWorld::kShilan)) {
            json copy = c;
            copy["id"] = kRouteChange.toStdString();
            copy["debt"]["id"] = kRouteDebt.toStdString();
            copy["debt"]["title"] = "Rent share";
            if (copy["debt"].contains("reference")) copy["debt"]["reference"] = "KV-1A90";
            copy["created_at"] = "2026-02-14T08:00:00.000000Z";
            // The loop walks a temporary copy of the changes, so adding to the real list does not
            // disturb it. The first match is enough.
            world.changes.push_back(copy);
            break;
        }
    // The linked transfer offers a debt of its own too: a second offer of its source's debt would wait for her
    // answer twice.
    for (const json& t : json(world.transfers)) {
        // Only an offer that is still waiting for this person's answer can serve as the pattern.
        if (t["to_user"].value("id", qint64(0)) != DemoWorld::kShilan || t.value("status", std::string()) != "pending")
            continue;
        const StoredDebt* offered = world.find(QString::fromStdString(t["debt"].value("id", std::string())));
        // A transfer whose debt is not in the world is passed over and the next one is tried.
        if (!offered) continue;
        const std::string debtId = kRouteTransferDebt.toStdString();
        json copy = t;
        copy["id"] = kRouteTransfer.toStdString();
        copy["debt"]["id"] = debtId;
        copy["debt"]["title"] = "Camera bag";
        if (copy["debt"].contains("reference")) copy["debt"]["reference"] = "KV-1A91";
        StoredDebt debt = *offered;
        debt.record["id"] = debtId;
        debt.record["title"] = "Camera bag";
        debt.record["reference"] = "KV-1A91";
        // The debt carries the same transfer as the world's list, so the copy must have its new
        // ids before it is stored in both places.
        debt.record["transfer"] = copy;
        for (json& e : debt.entries) {
            // The new debt's id goes in front, so an entry "e1" of the source does not share its
            // id with its copy.
            e["id"] = debtId + "_" + e["id"].get<std::string>();
            if (e.contains("debt_id")) e["debt_id"] = debtId;
        }
        world.debts.append(std::move(debt));
        world.transfers.push_back(copy);
        break;
    }
}

}  // namespace fake_api
