#pragma once
// The friends of the fake product API, per asking user, over the demo world:
// - GET /friends pages (20, or "per_page") over the user's friends, with "q" (name or username) and "sort"
//   ("name", "newest", "oldest"; else list order);
// - GET /friends/requests ("direction", "page", "per_page") over the pending requests; POST /friends/requests
//   ({"user_id"} or {"qr_token"}) asks, or makes the two friends at once when the other side had asked
//   ("auto_accepted"); POST .../{id}/accept and .../{id}/decline, DELETE .../{id}; DELETE /friends/{userId};
// - GET /users/search ("q" trimmed, at least 2 characters: name or username, or an exact e-mail), GET
//   /users/{username}, GET /users/qr/{token} (a profile by a person token, demoQrToken);
// - GET /blocks, POST /blocks ({"user_id"}), DELETE /blocks/{userId}.
// Refusals as the service words them: "ALREADY_FRIENDS", "REQUEST_NOT_PENDING" and "NOT_FRIENDS" for a state that
// changed, "USER_NOT_FOUND" for a person who is gone, unknown or blocked the asker. Shilan's world: 23 friends,
// twelve who asked her (one withdraws right after it is first listed), three she asked, two she blocked, one who
// blocked her, a deleted account, two accounts being deleted, a shop, one found by the exact e-mail only.
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <QMap>
#include <optional>

namespace fake_api {

// A person's QR token: "demo-qr-" and the id in eight digits, then "-" and the serial after a reset. The person of
// one, or 0 for anything else ("demo-qr-expired-01" stands for a code reset long ago).
QString demoQrToken(qint64 person, int serial = 0);
qint64 demoQrPerson(const QString& token);

// Shilan's person codes to scan in the demo, one for each way a result shows, and what each is.
struct DemoPersonCode {
    QString token;
    QString what;
};
QList<DemoPersonCode> demoPersonCodes();

// Shilan's friends, in list order.
nlohmann::ordered_json demoFriends();
std::optional<Answer> friendsAnswer(const RecordedRequest& r, const nlohmann::ordered_json& friends);

class FriendsRoutes {
public:
    explicit FriendsRoutes(DemoWorld& world) : world_(world) {}

    // One scriptable refusal per command word ("send", "accept", "decline", "cancel", "unfriend", "block",
    // "unblock", "search", "profile"): answered instead, once each time it is set.
    QMap<QString, Answer> refuseOnce;

    std::optional<Answer> handle(const RecordedRequest& r, qint64 viewer);

    // The relationship of `viewer` with `other` as the profiles carry it.
    nlohmann::ordered_json relationship(qint64 viewer, qint64 other) const;
    nlohmann::ordered_json profile(qint64 viewer, qint64 other) const;

private:
    std::optional<Answer> requests(const RecordedRequest& r, qint64 viewer, const QList<QByteArray>& seg);
    std::optional<Answer> users(const RecordedRequest& r, qint64 viewer, const QList<QByteArray>& seg);
    std::optional<Answer> blocks(const RecordedRequest& r, qint64 viewer, const QList<QByteArray>& seg);
    nlohmann::ordered_json requestJson(const FriendRequest& request, qint64 viewer) const;
    FriendRequest* pendingBetween(qint64 from, qint64 to);
    FriendRequest* request(qint64 id);
    std::optional<Answer> takeRefusal(const char* command);
    nlohmann::ordered_json byRecentDebt(qint64 viewer, nlohmann::ordered_json friends) const;
    // Unknown, deleted or blocking the viewer: nobody to deal with.
    bool reachable(qint64 viewer, qint64 other) const;

    DemoWorld& world_;
    qint64 nextRequest_ = 7500;
};

}  // namespace fake_api
