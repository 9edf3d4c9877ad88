// The friend records as the server sends them: fallbacks, wrong types, unknown words, a relationship that is not
// an object; the writers' key order and round trips; the relationship action of a profile.
#include "app/core/records/friend_models.h"

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace {

// Smallest user object the readers accept in these tests. Each call returns a fresh value, so a
// test can add or change keys without affecting another.
Json person(qint64 id = 7) { return Json{{"id", id}, {"name", "Aso Rauf"}, {"username", "aso140"}}; }

// Wraps the JSON in a JsonReader and calls the type's static fromJson, so it serves any record
// type that has one. A failed read throws DecodeError straight through to the caller.
template <typename T>
T parsed(const Json& j) {
    return T::fromJson(JsonReader(j));
}

// Lists an object's keys in the order they were written. This works only because Json is the
// ordered variant: the default nlohmann::json sorts its keys, and the key order checks below would
// then say nothing about the writer.
std::vector<std::string> keysOf(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
}

}  // namespace

TEST(FriendRecords, RequestFallbacksAndFailures) {
    // The id comes as 12.0, a floating number, and must still be read as the integer 12. Status,
    // direction and created_at are left out so that their fallbacks show.
    const auto plain = parsed<FriendRequest>(Json{{"id", 12.0}, {"user", person()}});
    EXPECT_EQ(plain.id, 12);
    EXPECT_EQ(plain.status, "pending");
    EXPECT_EQ(plain.direction, RequestDirection::incoming);
    EXPECT_FALSE(plain.createdAt);
    EXPECT_EQ(parsed<FriendRequest>(Json{{"id", 1}, {"direction", "outgoing"}, {"user", person()}}).direction,
              RequestDirection::outgoing);

    // Each entry spoils one thing in an otherwise readable request, so the label names the cause.
    // A missing direction falls back to incoming, as checked above, but one that is present with
    // an unknown word or a wrong type must throw.
    const std::vector<std::pair<const char*, Json>> failing = {
        {"unknown direction", Json{{"id", 1}, {"direction", "sideways"}, {"user", person()}}},
        {"direction not a word", Json{{"id", 1}, {"direction", 1}, {"user", person()}}},
        {"no user", Json{{"id", 1}}},
        {"user not an object", Json{{"id", 1}, {"user", "Aso"}}},
        {"status not a string", Json{{"id", 1}, {"status", true}, {"user", person()}}},
        {"date not ISO text", Json{{"id", 1}, {"user", person()}, {"created_at", "yesterday"}}},
        {"id missing", Json{{"user", person()}}},
    };
    for (const auto& [what, json] : failing) EXPECT_THROW(parsed<FriendRequest>(json), DecodeError) << what;
}

TEST(FriendRecords, ProfileReadsItsRelationshipOnlyFromAnObject) {
    // Anything but an object counts as no relationship at all, even an array that holds the word
    // friends. The rest of the profile must still be read, hence the check on the name.
    for (const Json& rel : {Json(nullptr), Json::array({{{"status", "friends"}}}), Json("friends"), Json(3)}) {
        Json j = person();
        j["relationship"] = rel;
        const auto p = parsed<UserProfile>(j);
        EXPECT_EQ(p.relationship, Relationship{}) << rel.dump();
        EXPECT_EQ(p.user.name, "Aso Rauf");
    }
    EXPECT_EQ(parsed<UserProfile>(person()).relationship.status, RelationshipStatus::none);

    Json sent = person();
    sent["relationship"] = {{"status", "request_sent"}, {"request_id", 9.0}};
    const auto p = parsed<UserProfile>(sent);
    EXPECT_EQ(p.relationship.status, RelationshipStatus::requestSent);
    EXPECT_EQ(p.relationship.requestId, 9);

    // The tolerance ends once the value is an object: an unknown status word throws, while an
    // object without a status reads as none.
    Json unknown = person();
    unknown["relationship"] = {{"status", "enemies"}};
    EXPECT_THROW(parsed<UserProfile>(unknown), DecodeError);
    Json noStatus = person();
    noStatus["relationship"] = Json::object();
    EXPECT_EQ(parsed<UserProfile>(noStatus).relationship.status, RelationshipStatus::none);
}

TEST(FriendRecords, WritersMirrorTheReadersKeyForKey) {
    FriendRequest r;
    r.id = 7101;
    r.direction = RequestDirection::outgoing;
    r.user = parsed<PublicUser>(person());
    r.createdAt = fw::Instant::parseIso(QStringLiteral("2026-02-01T10:00:00Z"));
    const Json rj = r.toJson();
    // responded_at and accepted_at were never set on r, yet their keys are expected: a writer
    // keeps the key of an empty value instead of dropping it.
    EXPECT_EQ(keysOf(rj), (std::vector<std::string>{"id", "status", "direction", "user", "created_at", "responded_at",
                                                    "accepted_at"}));
    EXPECT_EQ(rj["direction"], "outgoing");
    EXPECT_EQ(parsed<FriendRequest>(rj), r);

    Relationship rel{RelationshipStatus::requestReceived, 44, std::nullopt};
    EXPECT_EQ(keysOf(rel.toJson()), (std::vector<std::string>{"status", "request_id", "friends_since"}));
    EXPECT_EQ(rel.toJson()["status"], "request_received");
    EXPECT_EQ(parsed<Relationship>(rel.toJson()), rel);

    BlockedUser b{r.user, r.createdAt};
    EXPECT_EQ(keysOf(b.toJson()), (std::vector<std::string>{"user", "blocked_at"}));
    EXPECT_EQ(parsed<BlockedUser>(b.toJson()), b);

    SendRequestResult s{r, true};
    EXPECT_EQ(keysOf(s.toJson()), (std::vector<std::string>{"request", "auto_accepted"}));
    EXPECT_EQ(parsed<SendRequestResult>(s.toJson()), s);
    // The two keys differ when absent: auto_accepted falls back to false, while a result without
    // its request cannot be read.
    EXPECT_FALSE(parsed<SendRequestResult>(Json{{"request", rj}}).autoAccepted);
    EXPECT_THROW(parsed<SendRequestResult>(Json{{"auto_accepted", true}}), DecodeError);

    EXPECT_TRUE(r.toString().startsWith("FriendRequest(id: 7101"));
    // Guards against a hash that ignores the fields; one constant value for every request would
    // fail here.
    EXPECT_NE(qHash(r), qHash(FriendRequest{}));
}

// A deleted user outranks every status. After that, a sent or received request counts only with
// its id: requestSent with id 5 gives requested, without an id it gives add.
TEST(FriendRecords, RelationshipActionInTheOrderOfItsRules) {
    struct Case {
        const char* what;
        bool deleted;
        RelationshipStatus status;
        std::optional<qint64> requestId;
        RelationshipAction action;
    };
    const Case cases[] = {
        {"nobody", false, RelationshipStatus::none, std::nullopt, RelationshipAction::add},
        {"friends", false, RelationshipStatus::friends, std::nullopt, RelationshipAction::friends},
        {"sent", false, RelationshipStatus::requestSent, 5, RelationshipAction::requested},
        {"sent without id", false, RelationshipStatus::requestSent, std::nullopt, RelationshipAction::add},
        {"received", false, RelationshipStatus::requestReceived, 5, RelationshipAction::respond},
        {"received without id", false, RelationshipStatus::requestReceived, std::nullopt, RelationshipAction::add},
        {"deleted friend", true, RelationshipStatus::friends, std::nullopt, RelationshipAction::unavailable},
        {"deleted with a request", true, RelationshipStatus::requestReceived, 5, RelationshipAction::unavailable},
    };
    for (const Case& c : cases) {
        UserProfile p;
        // Everything else in the profile keeps its default, so these three values alone tell the
        // rows apart.
        p.user.isDeleted = c.deleted;
        p.relationship.status = c.status;
        p.relationship.requestId = c.requestId;
        EXPECT_EQ(relationshipActionOf(p), c.action) << c.what;
    }
}
