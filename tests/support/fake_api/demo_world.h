#pragma once
// The one world behind every demo answer: people, friendships and friend requests, shops and their customers,
// debts between two parties with their entries, change requests, transfers, invitations and notifications.
// A debt is stored once, as one of its parties sees it; every answer renders it for the user who asks (role,
// direction, other party, who made it, permissions and read-only reasons), so signing in as the other party
// shows the other side of the same debt.
#include "app/core/records/debt_models.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace fake_api {

struct WorldPerson {
    qint64 id = 0;
    QString name;
    QString username;
    bool business = false;
    std::optional<int> deletionDaysLeft;
    QString picture;  // the key of a picture of its own (media_routes.h), else one by the id
    QString email;    // found by the user search only when typed exactly
    bool deleted = false;
    bool searchable = true;  // false: found by its exact e-mail only
};

struct StoredDebt {
    nlohmann::ordered_json record;  // as `side` sees it
    qint64 side = 0;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();  // as `side` sees them
    // Until when each party that sent a reminder waits before the next one.
    QMap<qint64, fw::Instant> remindWaits;
    qint64 other() const;
    qint64 creator() const;
    // The record as last decoded, with the JSON it came from (DemoWorld::keepDecoded); used while they are equal.
    mutable std::shared_ptr<const std::pair<nlohmann::ordered_json, Debt>> decoded;
};

struct FriendRequest {
    qint64 id = 0;
    qint64 from = 0;
    qint64 to = 0;
    QString status = QStringLiteral("pending");  // "accepted", "declined", "cancelled"
    int daysAgo = 0;
    // Withdrawn by its sender right after it was first listed: answering it is refused as no longer pending.
    bool withdrawnOnceListed = false;
    QString acceptedAt;
};

// `by` blocked `whom`.
struct WorldBlock {
    qint64 by = 0;
    qint64 whom = 0;
    int daysAgo = 0;
};

// What the home shows beyond the stored debts, each on one debt so that either party sees it from its own side:
// a due `days` from today (before it when negative), what the borrower paid back in a month (`monthsBack` 0 is
// this month, `discount` what the lender let go), and how many payments came on time.
struct WorldDue {
    QString debtId;
    qint64 amount = 0;
    int days = 0;
};
struct WorldFlow {
    QString debtId;
    int monthsBack = 0;
    qint64 repaid = 0;
    qint64 discount = 0;
};
struct WorldOnTime {
    QString debtId;
    qint64 onTime = 0;
    qint64 total = 0;
};

// An invite code on a debt whose other party has not joined yet: whoever claims it becomes that party.
struct WorldInvitation {
    QString code;
    qint64 inviter = 0;
    QString debtId;
    bool claimed = false;
};

struct WorldNotification {
    qint64 user = 0;
    QString kind;  // what happened, e.g. "debt_created"
    QString debtId;
    qint64 actor = 0;
    QString entryId;  // for an entry's answer
};

class DemoWorld {
public:
    // The ready demo accounts that share debts: each side of a two-party flow is one of them.
    static constexpr qint64 kShilan = 1;
    static constexpr qint64 kSoran = 106;
    static constexpr qint64 kNasreen = 107;  // a shop; Shilan is one of its customers

    DemoWorld();

    // People: the demo accounts' users and everyone they deal with. An unknown id is a plain "Demo Friend".
    void addPerson(WorldPerson p) { people_.insert(p.id, std::move(p)); }
    PublicUser person(qint64 id) const;
    bool knows(qint64 id) const { return people_.contains(id); }

    bool areFriends(qint64 a, qint64 b) const { return friendships_.contains(pairOf(a, b)); }
    void befriend(qint64 a, qint64 b);
    void unfriend(qint64 a, qint64 b);
    // The person as the friends' resources show them (deletion days, a deleted account's name).
    nlohmann::ordered_json userJson(qint64 id) const;
    const WorldPerson* findPerson(qint64 id) const;
    QList<qint64> personIds() const { return people_.keys(); }
    QString friendsSince(qint64 a, qint64 b) const { return since_.value(pairOf(a, b)); }
    void setFriendsSince(qint64 a, qint64 b, const QString& iso) { since_.insert(pairOf(a, b), iso); }
    QList<WorldBlock> blocks;
    bool blocked(qint64 by, qint64 whom) const;
    // A user's friends in list order, as the friends list shows them to that user.
    nlohmann::ordered_json friendsOf(qint64 user) const;
    // Per person, the balances of the active debts the user shares with them (none: no entry).
    QMap<qint64, nlohmann::ordered_json> balancesOf(qint64 viewer) const;
    QList<FriendRequest> requests;
    QMap<qint64, QList<qint64>> customers;  // shop -> customers
    QList<WorldInvitation> invitations;
    WorldInvitation* invitation(const QString& code);
    QList<WorldNotification> notifications;

    // Debts, newest first.
    QList<StoredDebt> debts;
    // Keep each debt's decoded record beside it, as a server keeps its rows typed: the home's answer renders every
    // debt, and decoding them made it the slowest answer of a returning user's start. Off where a run measures the
    // memory of a process that holds the fake.
    bool keepDecoded = false;
    StoredDebt* find(const QString& id);
    const StoredDebt* find(const QString& id) const { return const_cast<DemoWorld*>(this)->find(id); }
    // The stored debt holding this entry, and the entry.
    nlohmann::ordered_json* entry(const QString& entryId, StoredDebt** debt = nullptr);
    bool sees(const StoredDebt& d, qint64 viewer) const { return viewer == d.side || viewer == d.other(); }
    // The debt and its entries as this party sees them (the viewer must be a party).
    Debt debtFor(const StoredDebt& d, qint64 viewer) const;
    Entry entryFor(const StoredDebt& d, const nlohmann::ordered_json& stored, qint64 viewer) const;
    // Adds a debt made by `creator` from its record as the creator sees it, and tells the other party.
    void addDebt(const nlohmann::ordered_json& record, qint64 creator);

    QList<WorldDue> dues;
    QList<WorldFlow> flows;
    QList<WorldOnTime> onTime;
    // The stored debt's party other than `viewer`.
    static qint64 otherOf(const StoredDebt& d, qint64 viewer) { return viewer == d.side ? d.other() : d.side; }

    // What waits for this user's answer: debts and entries the other party made, change requests the other
    // party asked, transfers that would go to this user.
    PendingActions pendingFor(qint64 viewer) const;

    // Change requests and transfers as stored (the requester's view of "requested_by_me" is recomputed).
    nlohmann::ordered_json changes = nlohmann::ordered_json::array();
    // The schedules an accepted reschedule put in place, by debt id.
    QMap<QString, QList<ScheduleItem>> reschedules;
    // The installments a plan was made with, by debt id (an empty list: none set yet); payments go toward them in turn.
    QMap<QString, QList<ScheduleItem>> plans;
    nlohmann::ordered_json transfers = nlohmann::ordered_json::array();
    nlohmann::ordered_json changeFor(const nlohmann::ordered_json& stored, qint64 viewer) const;
    bool seesChange(const nlohmann::ordered_json& stored, qint64 viewer) const;
    // The waiting request on the debt (an empty entry id) or on one of its entries.
    const nlohmann::ordered_json* pendingChange(const QString& debtId, const std::string& entryId) const;
    bool seesTransfer(const nlohmann::ordered_json& stored, qint64 viewer) const;
    // A stored transfer (its debt as the requester sees it) for this viewer: the person it is offered to sees the
    // balance from their own side, and no debt id until they accept (the debt is not theirs yet).
    nlohmann::ordered_json transferFor(const nlohmann::ordered_json& stored, qint64 viewer) const;
    // The deleted account whose debts the demo moves to other people.
    static constexpr qint64 kDeletedAccount = 157;

private:
    void seedPeople();
    static QPair<qint64, qint64> pairOf(qint64 a, qint64 b) { return a < b ? qMakePair(a, b) : qMakePair(b, a); }
    QMap<qint64, WorldPerson> people_;
    QSet<QPair<qint64, qint64>> friendships_;
    QMap<QPair<qint64, qint64>, QString> since_;
    QList<QPair<qint64, qint64>> friendOrder_;
};

}  // namespace fake_api
