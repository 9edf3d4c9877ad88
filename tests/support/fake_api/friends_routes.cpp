/*
 * Plays the friends, people search, profile and block endpoints over a shared in-memory world, so
 * a change made by one request shows in the next. handle() splits the path and picks a helper by
 * resource, which then goes by segment count and method and returns nothing for a request it does
 * not know. Commands first use up a scripted refusal, then check who is asking and the current
 * state, and change the world last. Lists are built whole and cut into a page at the end.
 * Accepting a request makes a friendship; blocking ends it and cancels what is pending.
 */
#include "tests/support/fake_api/friends_routes.h"

#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

std::string isoDaysAgo(int days) { return (AppClock::now() - std::chrono::hours(24 * days)).toIsoUtc().toStdString(); }

// A missing key and a value that is not a string, such as null, both give an empty string, so
// callers can compare and search without checking first.
QString textOf(const json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// None for a body that is not a JSON object and for an id that is not a JSON number: {"user_id":
// 155} gives 155, {"user_id": "155"} gives none.
std::optional<qint64> bodyId(const RecordedRequest& r, const char* key) {
    const auto body = r.json();
    if (!body || !body->is_object()) return std::nullopt;
    const auto it = body->find(key);
    if (it == body->end() || !it->is_number()) return std::nullopt;
    return it->get<qint64>();
}

}  // namespace

// Person 155 gives "demo-qr-00000155", and with serial 2 "demo-qr-00000155-2". The zero padding
// matters, because demoQrPerson() accepts exactly eight digits.
QString demoQrToken(qint64 person, int serial) {
    const QString base = QStringLiteral("demo-qr-%1").arg(person, 8, 10, QLatin1Char('0'));
    return serial > 0 ? base + QStringLiteral("-%1").arg(serial) : base;
}

// The serial is matched but not compared with anything, so a token from before a reset still leads
// to the same person. "demo-qr-expired-01" has no eight digits after the prefix and gives 0.
qint64 demoQrPerson(const QString& token) {
    static const QRegularExpression pattern(QStringLiteral("^demo-qr-([0-9]{8})(-[0-9]+)?$"));
    const auto m = pattern.match(token);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

QList<DemoPersonCode> demoPersonCodes() {
    return {
        {demoQrToken(155), QStringLiteral("a stranger")},
        {demoQrToken(152), QStringLiteral("she asked them")},
        {demoQrToken(140), QStringLiteral("they asked her")},
        {demoQrToken(102), QStringLiteral("a friend, nothing open")},
        {demoQrToken(103), QStringLiteral("a friend, one open debt")},
        {demoQrToken(101), QStringLiteral("a friend, two open debts")},
        {demoQrToken(104), QStringLiteral("an open account owing her")},
        {QStringLiteral("demo-qr-expired-01"), QStringLiteral("reset long ago")},
    };
}

namespace {

// Shared by the lookups so that a person who is unknown and one who has blocked the viewer get the
// same words, and the answer does not tell them apart.
Answer notFound() { return refusal(404, "USER_NOT_FOUND", "This person isn't available."); }
Answer notPending() { return refusal(409, "REQUEST_NOT_PENDING", "This request was already answered."); }

}  // namespace

// Builds a new world on each call, so changes made through a FriendsRoutes do not show here.
json demoFriends() { return DemoWorld().friendsOf(DemoWorld::kShilan); }

// Filters, then sorts, then pages; paging has to come last so that the pages follow the sorted
// order. A "sort" value not named here leaves the order of `all` as it came, which handle() relies
// on for "recent".
std::optional<Answer> friendsAnswer(const RecordedRequest& r, const json& all) {
    if (r.method != "GET" || r.rawPath != "/api/v1/friends") return std::nullopt;
    const QString q = queryValue(r, QStringLiteral("q")).trimmed();
    const QString sort = queryValue(r, QStringLiteral("sort"));
    json shown = json::array();
    for (const auto& f : all)
        if (q.isEmpty() || textOf(f, "name").contains(q, Qt::CaseInsensitive) ||
            textOf(f, "username").contains(q, Qt::CaseInsensitive))
            shown.push_back(f);
    std::vector<json> rows(shown.begin(), shown.end());
    if (sort == u"name")
        std::stable_sort(rows.begin(), rows.end(), [](const json& a, const json& b) {
            return textOf(a, "name").compare(textOf(b, "name"), Qt::CaseInsensitive) < 0;
        });
    else if (sort == u"newest" || sort == u"oldest")
        std::stable_sort(rows.begin(), rows.end(), [&sort](const json& a, const json& b) {
            // The dates are compared as text, which follows time as long as they share one ISO
            // format. A friend without a date has an empty string and comes last for "newest",
            // first for "oldest".
            return sort == u"newest" ? textOf(a, "friends_since") > textOf(b, "friends_since")
                                     : textOf(a, "friends_since") < textOf(b, "friends_since");
        });
    json sorted = json::array();
    for (auto& row : rows) sorted.push_back(std::move(row));
    return pageOf(sorted, r);
}

// Called before a command looks at its target, so a scripted refusal leaves the world unchanged
// and is used up even by a request that would have failed anyway.
std::optional<Answer> FriendsRoutes::takeRefusal(const char* command) {
    const auto it = refuseOnce.find(QString::fromLatin1(command));
    if (it == refuseOnce.end()) return std::nullopt;
    // Copied before the erase, which ends the life of the stored answer.
    Answer a = *it;
    refuseOnce.erase(it);
    return a;
}

// The people with the newest debt shared with the viewer first; those without one keep their order after them.
json FriendsRoutes::byRecentDebt(qint64 viewer, json friends) const {
    // The rank is the index of the first debt that the viewer can see and that involves this
    // friend. With 5 debts, a friend in the newest one gets 0 and a friend in none gets 5, which
    // sorts after every real index.
    const auto newest = [&](const json& f) {
        const qint64 id = f.value("id", qint64(0));
        for (qsizetype i = 0; i < world_.debts.size(); ++i) {  // newest first
            const StoredDebt& d = world_.debts[i];
            if (world_.sees(d, viewer) && (d.side == id || d.other() == id)) return i;
        }
        return world_.debts.size();
    };
    std::vector<std::pair<qsizetype, json>> rows;
    // std::move(f) is just a cast here; the JSON is moved while the pair is built, after newest(f)
    // has read it.
    for (auto& f : friends) rows.emplace_back(newest(f), std::move(f));
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    json out = json::array();
    for (auto& row : rows) out.push_back(std::move(row.second));
    return out;
}

// Looks at a block in one direction: the other person blocking the viewer. The viewer's own block
// does not count, so callers that care must test it themselves, as sending a request does.
bool FriendsRoutes::reachable(qint64 viewer, qint64 other) const {
    const WorldPerson* p = world_.findPerson(other);
    return p && !p->deleted && other != viewer && !world_.blocked(other, viewer);
}

// Direction matters: a request from 152 to 101 is not found when asked for as 101 to 152. The
// pointer leads into world_.requests and must not be kept across an append to that list.
FriendRequest* FriendsRoutes::pendingBetween(qint64 from, qint64 to) {
    for (FriendRequest& r : world_.requests)
        if (r.from == from && r.to == to && r.status == u"pending") return &r;
    return nullptr;
}

// Finds a request in any status, so callers can tell an answered request (409) from an unknown one
// (404).
FriendRequest* FriendsRoutes::request(qint64 id) {
    for (FriendRequest& r : world_.requests)
        if (r.id == id) return &r;
    return nullptr;
}

// Friendship is tested first and wins over a request that is still pending. "request_id" is filled
// just for a pending request, and "friends_since" just for friends; the other fields stay null so
// that the shape is the same in each case.
json FriendsRoutes::relationship(qint64 viewer, qint64 other) const {
    if (world_.areFriends(viewer, other))
        return {{"status", "friends"},
                {"request_id", nullptr},
                {"friends_since", world_.friendsSince(viewer, other).toStdString()}};
    for (const FriendRequest& r : world_.requests) {
        if (r.status != u"pending") continue;
        if (r.from == viewer && r.to == other)
            return {{"status", "request_sent"}, {"request_id", r.id}, {"friends_since", nullptr}};
        if (r.from == other && r.to == viewer)
            return {{"status", "request_received"}, {"request_id", r.id}, {"friends_since", nullptr}};
    }
    return {{"status", "none"}, {"request_id", nullptr}, {"friends_since", nullptr}};
}

json FriendsRoutes::profile(qint64 viewer, qint64 other) const {
    json out = world_.userJson(other);
    out["relationship"] = relationship(viewer, other);
    return out;
}

// The same request reads differently for its two sides: "user" is the other person, so the sender
// for the recipient and the recipient for the sender. Any viewer who is not the recipient is
// treated as the sender, so callers check first that the viewer is one of the two.
json FriendsRoutes::requestJson(const FriendRequest& r, qint64 viewer) const {
    const bool incoming = r.to == viewer;
    return {{"id", r.id},
            {"status", r.status.toStdString()},
            {"direction", incoming ? "incoming" : "outgoing"},
            {"user", world_.userJson(incoming ? r.from : r.to)},
            {"created_at", isoDaysAgo(r.daysAgo)},
            {"responded_at", r.status == u"pending" ? json(nullptr) : json(AppClock::now().toIsoUtc().toStdString())},
            {"accepted_at", r.acceptedAt.isEmpty() ? json(nullptr) : json(r.acceptedAt.toStdString())}};
}

std::optional<Answer> FriendsRoutes::handle(const RecordedRequest& r, qint64 viewer) {
    const QList<QByteArray> seg = r.rawPath.split('/');  // "", "api", "v1", resource, ...
    // value() gives an empty array for a path with too few segments, where operator[] would be out
    // of range.
    const QByteArray resource = seg.value(3);
    if (resource == "friends") {
        // Tested before the DELETE below, which would otherwise take the word "requests" for a
        // friend's id.
        if (seg.size() >= 5 && seg[4] == "requests") return requests(r, viewer, seg);
        if (seg.size() == 5 && r.method == "DELETE") {
            if (auto a = takeRefusal("unfriend")) return a;
            // Text that is not a number becomes 0, so a malformed id is checked like any other and
            // ends as NOT_FRIENDS unless 0 is a friend.
            const qint64 other = seg[4].toLongLong();
            if (!world_.areFriends(viewer, other)) return refusal(422, "NOT_FRIENDS", "You are not friends.");
            world_.unfriend(viewer, other);
            return Answer::envelope(nullptr, {{"message", "Friend removed."}});
        }
        if (seg.size() == 4 && r.method == "GET") {
            json all = world_.friendsOf(viewer);
            // The reordering happens here because it needs the debts, which friendsAnswer() does
            // not see. Its search filter then keeps this order.
            if (queryValue(r, QStringLiteral("sort")) == u"recent") all = byRecentDebt(viewer, std::move(all));
            return friendsAnswer(r, all);
        }
        return std::nullopt;
    }
    if (resource == "users") return users(r, viewer, seg);
    if (resource == "blocks") return blocks(r, viewer, seg);
    return std::nullopt;
}

std::optional<Answer> FriendsRoutes::requests(const RecordedRequest& r, qint64 viewer, const QList<QByteArray>& seg) {
    if (seg.size() == 5 && r.method == "GET") {
        // Anything but "outgoing" counts as incoming, including a missing parameter.
        const bool incoming = queryValue(r, QStringLiteral("direction")) != u"outgoing";
        json all = json::array();
        for (FriendRequest& q : world_.requests) {
            if (q.status != u"pending" || (incoming ? q.to : q.from) != viewer) continue;
            all.push_back(requestJson(q, viewer));
        }
        // The page is built before the loop below changes a status, so this answer still shows the
        // request as pending, while accepting it afterwards gives REQUEST_NOT_PENDING.
        Answer a = pageOf(all, r);
        // The sender withdraws as soon as the list has shown the request once.
        for (FriendRequest& q : world_.requests)
            if (q.withdrawnOnceListed && q.status == u"pending" && (incoming ? q.to : q.from) == viewer)
                q.status = QStringLiteral("cancelled");
        return a;
    }
    if (seg.size() == 5 && r.method == "POST") {
        if (auto a = takeRefusal("send")) return a;
        // A numeric "user_id" wins; the token is read when there is none. A token that names
        // nobody leaves `other` unset and ends in the same 404 as an unknown person.
        std::optional<qint64> other = bodyId(r, "user_id");
        if (!other) {
            const auto body = r.json();
            const QString token = body && body->is_object() ? textOf(*body, "qr_token") : QString();
            if (const qint64 id = demoQrPerson(token)) other = id;
        }
        // reachable() covers the other person's block, the last test the viewer's own.
        if (!other || !reachable(viewer, *other) || world_.blocked(viewer, *other)) return notFound();
        if (world_.areFriends(viewer, *other)) return refusal(422, "ALREADY_FRIENDS", "You are already friends.");
        // Both sides now want the friendship, so the waiting request is accepted instead of adding
        // a second one in the other direction. One time is stored for the request and the
        // friendship, which keeps their dates equal.
        if (FriendRequest* theirs = pendingBetween(*other, viewer)) {
            theirs->status = QStringLiteral("accepted");
            theirs->acceptedAt = AppClock::now().toIsoUtc();
            world_.befriend(viewer, *other);
            world_.setFriendsSince(viewer, *other, theirs->acceptedAt);
            return Answer::envelope({{"request", requestJson(*theirs, viewer)}, {"auto_accepted", true}},
                                    {{"message", "You are now friends."}}, 201);
        }
        FriendRequest* mine = pendingBetween(viewer, *other);
        // Asking twice returns the request that is already pending, with 201 again, so a pair has
        // no duplicate. The address is taken after the append, which may move the list's elements.
        if (!mine) {
            world_.requests.append({nextRequest_++, viewer, *other});
            mine = &world_.requests.last();
        }
        return Answer::envelope({{"request", requestJson(*mine, viewer)}, {"auto_accepted", false}},
                                {{"message", "Friend request sent."}}, 201);
    }
    // Looked up before the path's shape is known: without a sixth segment the id is 0. `q` may
    // therefore be null, and both branches below test it before use.
    const qint64 id = seg.value(5).toLongLong();
    FriendRequest* q = request(id);
    // "/api/v1/friends/requests/7500/accept" splits into 7 parts, the first one empty, which puts
    // the id at 5 and the verb at 6.
    if (seg.size() == 7 && r.method == "POST" && (seg[6] == "accept" || seg[6] == "decline")) {
        const bool accepting = seg[6] == "accept";
        if (auto a = takeRefusal(accepting ? "accept" : "decline")) return a;
        // Just the recipient may accept or decline. Someone else's request looks the same as one
        // that does not exist.
        if (!q || q->to != viewer) return refusal(404, "NOT_FOUND", "No such request.");
        // The status is tested before the sender, so a request that was already answered gives 409
        // even when its sender has since gone.
        if (q->status != u"pending") return notPending();
        if (!reachable(viewer, q->from)) return notFound();
        if (accepting) {
            q->status = QStringLiteral("accepted");
            q->acceptedAt = AppClock::now().toIsoUtc();
            world_.befriend(viewer, q->from);
            world_.setFriendsSince(viewer, q->from, q->acceptedAt);
        } else {
            q->status = QStringLiteral("declined");
        }
        return Answer::envelope(requestJson(*q, viewer));
    }
    // Withdrawing is for the sender alone. The request stays in the list as "cancelled", so a
    // second DELETE gives 409 and not 404.
    if (seg.size() == 6 && r.method == "DELETE") {
        if (auto a = takeRefusal("cancel")) return a;
        if (!q || q->from != viewer) return refusal(404, "NOT_FOUND", "No such request.");
        if (q->status != u"pending") return notPending();
        q->status = QStringLiteral("cancelled");
        return Answer::envelope(requestJson(*q, viewer));
    }
    return std::nullopt;
}

std::optional<Answer> FriendsRoutes::users(const RecordedRequest& r, qint64 viewer, const QList<QByteArray>& seg) {
    if (r.method != "GET") return std::nullopt;
    // Has to come before the username branch, which also takes five segments and would look for a
    // person called "search".
    if (seg.size() == 5 && seg[4] == "search") {
        if (auto a = takeRefusal("search")) return a;
        const QString q = queryValue(r, QStringLiteral("q")).trimmed();
        json all = json::array();
        // A query of fewer than 2 characters after trimming is not an error; it gives an empty
        // page.
        if (q.size() >= 2)
            for (const qint64 id : world_.personIds()) {
                const WorldPerson* p = world_.findPerson(id);
                // A block in either direction hides the person, even from a search by exact
                // e-mail.
                if (id == viewer || world_.blocked(id, viewer) || world_.blocked(viewer, id)) continue;
                // The e-mail must match as a whole, ignoring case, and does not depend on
                // `searchable`; this is how a person hidden from name search can still be found.
                const bool byEmail = !p->email.isEmpty() && p->email.compare(q, Qt::CaseInsensitive) == 0;
                const bool byName =
                    p->searchable && !p->deleted &&
                    (p->name.contains(q, Qt::CaseInsensitive) || p->username.contains(q, Qt::CaseInsensitive));
                if (byEmail || byName) all.push_back(profile(viewer, id));
            }
        return pageOf(all, r);
    }
    if (seg.size() == 6 && seg[4] == "qr") {
        if (auto a = takeRefusal("profile")) return a;
        const QString token = QUrl::fromPercentEncoding(seg[5]);
        const qint64 id = demoQrPerson(token);
        // The viewer's own code also ends here as not found, since reachable() excludes the
        // viewer. A person the viewer has blocked still gets a profile.
        if (!reachable(viewer, id)) return notFound();
        return Answer::envelope(profile(viewer, id));
    }
    if (seg.size() == 5) {
        if (auto a = takeRefusal("profile")) return a;
        const QString username = QUrl::fromPercentEncoding(seg[4]);
        for (const qint64 id : world_.personIds()) {
            const WorldPerson* p = world_.findPerson(id);
            // Unlike the search, this compares the whole username and minds upper and lower case.
            // The empty test keeps a path ending in "/users/" from matching a person without a
            // username.
            if (p->username != username || username.isEmpty()) continue;
            if (world_.blocked(id, viewer)) return notFound();
            return Answer::envelope(profile(viewer, id));
        }
        return notFound();
    }
    return std::nullopt;
}

std::optional<Answer> FriendsRoutes::blocks(const RecordedRequest& r, qint64 viewer, const QList<QByteArray>& seg) {
    const auto blockedJson = [this](const WorldBlock& b) {
        return json{{"user", world_.userJson(b.whom)}, {"blocked_at", isoDaysAgo(b.daysAgo)}};
    };
    if (seg.size() == 4 && r.method == "GET") {
        json all = json::array();
        for (const WorldBlock& b : world_.blocks)
            if (b.by == viewer) all.push_back(blockedJson(b));
        return pageOf(all, r);
    }
    if (seg.size() == 4 && r.method == "POST") {
        if (auto a = takeRefusal("block")) return a;
        const std::optional<qint64> other = bodyId(r, "user_id");
        const WorldPerson* p = other ? world_.findPerson(*other) : nullptr;
        // Does not use reachable(), so the viewer can also block someone who has blocked them.
        if (!p || *other == viewer) return notFound();
        // A repeated block changes nothing and still answers 201. A new one goes to the front of
        // the list with an age of 0 days, and ends the friendship and the pending requests in both
        // directions, so no request is left to accept.
        if (!world_.blocked(viewer, *other)) {
            world_.blocks.prepend({viewer, *other, 0});
            world_.unfriend(viewer, *other);
            for (FriendRequest& q : world_.requests)
                if (q.status == u"pending" &&
                    ((q.from == viewer && q.to == *other) || (q.from == *other && q.to == viewer)))
                    q.status = QStringLiteral("cancelled");
        }
        // Reads the entry back from the list, so that a block made earlier is answered with its
        // own date and not today's.
        for (const WorldBlock& b : world_.blocks)
            if (b.by == viewer && b.whom == *other)
                return Answer::envelope(blockedJson(b), {{"message", "Blocked."}}, 201);
        return notFound();
    }
    if (seg.size() == 5 && r.method == "DELETE") {
        if (auto a = takeRefusal("unblock")) return a;
        const qint64 other = seg[4].toLongLong();
        // The size before and after the removal tells whether there was a block to lift.
        // Unblocking does not bring back the friendship or the requests that the block ended.
        const auto before = world_.blocks.size();
        world_.blocks.removeIf([&](const WorldBlock& b) { return b.by == viewer && b.whom == other; });
        if (world_.blocks.size() == before) return refusal(404, "NOT_FOUND", "This person is not blocked.");
        return Answer::envelope(nullptr, {{"message", "Unblocked."}});
    }
    return std::nullopt;
}

}  // namespace fake_api
