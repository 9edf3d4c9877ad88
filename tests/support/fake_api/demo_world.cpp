/*
 * Keeps the demo service's people, friendships, blocks, debts, changes and transfers in memory and
 * answers each read from the point of view of the user who asks. A debt is held once, as JSON
 * written from one party's side; debtFor(), entryFor() and changeFor() copy what is stored and
 * turn roles, directions and flags round for the other party. Permissions are worked out at each
 * of those reads, so a change to the stored record shows in the next answer. The friends list,
 * balances and pending actions are built on these views. Lookups return pointers into the live
 * containers, to be used before anything is added or removed.
 */
#include "tests/support/fake_api/demo_world.h"

#include "app/core/network/json_reader.h"
#include "app/core/utils/baghdad_calendar.h"
#include "tests/support/fake_api/change_ledger.h"
#include "tests/support/fake_api/ledger.h"
#include "tests/support/fake_api/media_routes.h"
#include "tests/support/fake_api/welcome_routes.h"

namespace fake_api {

using json = nlohmann::ordered_json;

// Gives 0 when the other party carries no id; balancesOf() and addDebt() take that as nobody to
// address. The record must hold an "other_party" object, since value() throws on any other kind of
// JSON.
qint64 StoredDebt::other() const { return record["other_party"].value("id", qint64(0)); }
// "created_by_me" is written from the stored side's view, so true names that side and false the
// other party.
qint64 StoredDebt::creator() const { return record.value("created_by_me", false) ? side : other(); }

namespace {

// Everyone Shilan deals with, in her friends list's order (the ids follow from 101).
const char* const kPeople[] = {
    "Aram Karim",   "Shirin Ahmed", "Dilan Hassan",  "Hawre Omar",    "Rezan Aziz",   "Soran Mahmoud",
    "Nasreen Ali",  "Karwan Salih", "Zhino Rashid",  "Bryar Qadir",   "Lana Faraj",   "Hemin Jalal",
    "Sara Mustafa", "Rebwar Anwar", "Avan Hama",     "Shvan Kamal",   "Tara Ibrahim", "Goran Fattah",
    "Nian Sabir",   "Baran Yousif", "Hana Abdullah", "Darya Hussein", "Kawa Majid",
};

// Any direction other than these two reads the same from both sides and comes back unchanged.
BalanceDirection opposite(BalanceDirection d) {
    if (d == BalanceDirection::theyOweMe) return BalanceDirection::iOweThem;
    if (d == BalanceDirection::iOweThem) return BalanceDirection::theyOweMe;
    return d;
}

// What the asking party may do with the debt, from its status, the party's role and who made it.
DebtPermissions permissionsOf(const Debt& d, bool friends) {
    // The debt must already be turned to the asking party, since myRole and createdByMe are read
    // as theirs. The checks run by precedence and each returns: a debt that is both archived and
    // pending offers only unarchiving. What no branch sets keeps the default of DebtPermissions.
    DebtPermissions can;
    const bool lender = d.myRole == DebtRole::lender;
    if (d.deletedAt || d.status == DebtStatus::deleted) {
        can.readOnlyReason = ReadOnlyReason::debtDeleted;
        return can;
    }
    if (d.archivedAt) {
        can.readOnlyReason = ReadOnlyReason::debtArchived;
        can.canUnarchive = true;
        return can;
    }
    if (d.status == DebtStatus::pending) {
        if (d.createdByMe) {
            can.canCancel = true;
            // Reminding and the invite actions exclude each other: until somebody has joined there
            // is nobody to remind, and once somebody has, the debt can no longer be relabelled,
            // linked or deleted by this route.
            can.canRemind = !d.awaitingJoin;
            can.canShareInvite = can.canEditLabel = can.canLinkToFriend = can.canDelete = d.awaitingJoin;
            // Someone joined through the link and has not answered: the creator can still undo it.
            can.canRejectClaim = d.invitation && d.invitation->state == InvitationState::claimed;
        } else {
            can.canAccept = can.canReject = can.canSetAutoAccept = true;
        }
        return can;
    }
    if (d.status == DebtStatus::active) {
        // The other party deleted their account: the lender may move the debt to somebody else.
        if (d.otherParty.isDeleted) {
            // This case must come before the friendship check, which would otherwise return first
            // for a deleted account that is no longer a friend and leave the lender without
            // transfer or archive.
            can.readOnlyReason = ReadOnlyReason::notFriends;
            // One transfer at a time: while one is pending, a second is not offered.
            can.canTransfer = lender && !(d.transfer && d.transfer->status == DebtTransferStatus::pending);
            can.canArchive = true;
            return can;
        }
        // A debt still waiting for its person to join passes without a friendship, because there
        // is no account yet to be friends with.
        if (!friends && !d.awaitingJoin) {
            can.readOnlyReason = ReadOnlyReason::notFriends;
            return can;
        }
        can.canAddPayment = can.canRequestEdit = can.canRequestDelete = can.canAddAttachments = true;
        can.canRequestAttachmentChange = true;
        can.canReschedule = d.type == DebtType::installment;
        can.canClose = d.type == DebtType::open;
        // The ceiling is what is left, not the original amount: with 300 of 1000 paid, at most 700
        // can be paid.
        can.maxPayment = d.balance.remaining;
        // What the lender records counts at once; the borrower's payments and charges the lender gave wait.
        can.needsApproval.payment = !lender;
        can.needsApproval.chargeIGave = true;
        // On an open account the party who received the money records a debt against itself, so
        // the charge needs no approval. Other types keep the default.
        if (d.type == DebtType::open) can.needsApproval.chargeIReceived = false;
        // On an open account either side adds debt; on a loan or a plan only the lender lends more.
        can.canAddCharge = lender || d.type == DebtType::open;
        if (lender) {
            can.canRemind = can.canForgive = true;
            can.canReceiveByQr = d.canReceiveByQr;
            can.maxForgive = d.balance.remaining;
        } else {
            can.canPromise = true;
            // Only a debt that has a due date can have it extended.
            can.canRequestDueDateExtension = d.dueDate.has_value();
        }
        return can;
    }
    // Reached by every status other than deleted, pending and active; such a debt can only be read
    // or archived.
    can.readOnlyReason = ReadOnlyReason::debtClosed;
    can.canArchive = true;
    return can;
}

}  // namespace

// Seeds the world with fixed ids, so the same people and requests stand at the same numbers on
// every start. The ids used here (101 to 123, 130, 131, request 7001) must stay clear of those in
// seedPeople(), which begin at 140 and 7100.
DemoWorld::DemoWorld() {
    addPerson({kShilan, QStringLiteral("Shilan Aziz"), QStringLiteral("shilan.aziz"), false, std::nullopt});
    qint64 id = 100;
    for (const char* name : kPeople) {
        ++id;
        WorldPerson p;
        p.id = id;
        p.name = QString::fromUtf8(name);
        // The first name in lower case plus the id, which keeps usernames apart even for equal
        // first names: "Aram Karim" with id 101 becomes "aram101".
        p.username = p.name.section(u' ', 0, 0).toLower() + QString::number(id);
        // Makes 105, 112 and 119 businesses; 105 is also the account with nine days left before
        // deletion.
        p.business = id % 7 == 0;
        if (id == 105) p.deletionDaysLeft = 9;
        addPerson(p);
        befriend(kShilan, id);
    }
    befriend(kSoran, 101);
    customers[kNasreen] = {kShilan, 104, 108};
    requests.append({7001, 116, kSoran, QStringLiteral("pending"), 2});
    seedPeople();
    // Two people nobody here knows yet, each with a debt waiting for the person they invited to join.
    addPerson({130, QStringLiteral("Lana Shop"), QStringLiteral("lanashop"), true, std::nullopt});
    addPerson(
        {131, QStringLiteral("Rawa Karim"), QStringLiteral("rawa.karim"), false, std::nullopt, QStringLiteral("rawa")});
    invitations = {{WelcomeRoutes::kBusinessCode, 130, QStringLiteral("dbt_invite_2")},
                   {WelcomeRoutes::kPersonalCode, 131, QStringLiteral("dbt_invite_1")}};
}

PublicUser DemoWorld::person(qint64 id) const {
    PublicUser p;
    p.id = id;
    const auto it = people_.find(id);
    // An unknown id gets a made-up user instead of an error, so callers need no null check: 999
    // becomes "Demo Friend" with the username "friend999" and no avatar set here. Use findPerson()
    // to learn whether the person exists.
    if (it == people_.end()) {
        p.name = QStringLiteral("Demo Friend");
        p.username = QStringLiteral("friend") + QString::number(id);
        return p;
    }
    p.name = it->name;
    p.username = it->username;
    // Shilan's own picture is the one her account names.
    p.avatarUrl = id == kShilan            ? demoAvatarUrl(QStringLiteral("shilan"))
                  : !it->picture.isEmpty() ? demoAvatarUrl(it->picture)
                                           : demoAvatarUrl(id, it->username);
    if (it->business) p.accountType = AccountType::business;
    return p;
}

// The people around Shilan's friendships: twelve who asked her (one of them withdraws right after the list shows
// it), three she asked, two she blocked and one who blocked her, a deleted account, two accounts being deleted, a
// shop, and one found by the exact e-mail only. Their ids follow from 140.
void DemoWorld::seedPeople() {
    // The ids run on from one list to the next: these twelve take 140 to 151 and requests 7100 to
    // 7111, the three below 152 to 154 and 7112 to 7114. Adding a name moves the later ones onto
    // the fixed ids from 155 and shifts who gets id 151.
    const char* const asked[] = {"Aso Rauf",   "Bahar Nouri", "Chiman Aziz",  "Dara Salim",
                                 "Evin Tahir", "Farhad Amin", "Gulan Hadi",   "Hezha Omer",
                                 "Jwan Sabah", "Kani Latif",  "Lanja Burhan", "Mardin Ali"};
    qint64 id = 140;
    qint64 request = 7100;
    for (const char* name : asked) {
        WorldPerson p;
        p.id = id;
        p.name = QString::fromUtf8(name);
        p.username = p.name.section(u' ', 0, 0).toLower() + QString::number(id);
        addPerson(p);
        FriendRequest r{request++, id, kShilan, QStringLiteral("pending"), int(id - 140)};
        r.withdrawnOnceListed = id == 151;
        requests.append(r);
        ++id;
    }
    const char* const sent[] = {"Nali Karim", "Osman Rashid", "Payam Hussein"};
    for (const char* name : sent) {
        WorldPerson p;
        p.id = id;
        p.name = QString::fromUtf8(name);
        p.username = p.name.section(u' ', 0, 0).toLower() + QString::number(id);
        addPerson(p);
        requests.append({request++, kShilan, id, QStringLiteral("pending"), int(id - 150)});
        ++id;
    }
    addPerson({155, QStringLiteral("Qadir Mam"), QStringLiteral("qadir155"), false, std::nullopt});
    addPerson({156, QStringLiteral("Rozh Fatah"), QStringLiteral("rozh156"), false, std::nullopt});
    // The blocker comes first and the blocked person second, the order blocked() reads.
    blocks.append({kShilan, 155, 12});
    blocks.append({kShilan, 156, 40});
    WorldPerson gone{157, QStringLiteral("Deleted account"), QString(), false, std::nullopt};
    gone.deleted = true;
    addPerson(gone);
    // Zero days left is a real value: deletionDaysLeft is tested for presence, so 0 is still sent
    // and differs from an account that is not being deleted.
    addPerson({158, QStringLiteral("Sherzad Najm"), QStringLiteral("sherzad158"), false, 0});
    addPerson({159, QStringLiteral("Taban Wali"), QStringLiteral("taban159"), false, 1});
    addPerson({160, QStringLiteral("Baban Bakery"), QStringLiteral("babanbakery"), true, std::nullopt});
    WorldPerson exact{161, QStringLiteral("Hevi Jamal"), QStringLiteral("hj.161"), false, std::nullopt};
    exact.email = QStringLiteral("hevi.jamal@example.com");
    exact.searchable = false;
    addPerson(exact);
    addPerson({162, QStringLiteral("Kosrat Hama"), QStringLiteral("kosrat162"), false, std::nullopt});
    blocks.append({162, kShilan, 3});
}

// Returns null for an unknown id, where person() makes somebody up.
const WorldPerson* DemoWorld::findPerson(qint64 id) const {
    const auto it = people_.find(id);
    return it == people_.end() ? nullptr : &*it;
}

// Looks one way only: with the seeded blocks, blocked(162, kShilan) is true and blocked(kShilan,
// 162) is false. To learn whether either side blocked the other, ask both ways.
bool DemoWorld::blocked(qint64 by, qint64 whom) const {
    for (const WorldBlock& b : blocks)
        if (b.by == by && b.whom == whom) return true;
    return false;
}

// Builds on person() and adds what PublicUser is not given there: the shop's " Store" suffix, the
// days left and the deleted state. An unknown id returns the made-up user as it is.
json DemoWorld::userJson(qint64 id) const {
    const WorldPerson* p = findPerson(id);
    json out = person(id).toJson();
    if (!p) return out;
    if (p->business) out["name"] = (p->name + QStringLiteral(" Store")).toStdString();
    if (p->deletionDaysLeft) out["deletion_days_left"] = *p->deletionDaysLeft;
    // Has to follow toJson(), because it overwrites the username and picture that person() filled
    // in even for a deleted account.
    if (p->deleted) {
        out["is_deleted"] = true;
        out["deleted_name"] = "Bawan Latif";
        out["username"] = nullptr;
        out["avatar_url"] = nullptr;
    }
    return out;
}

// All three stores must lose the pair: a leftover in friendOrder_ would keep the friend in
// friendsOf(), and one in friendships_ would make a later befriend() return early. friendOrder_
// holds pairs as they were given, so each goes through pairOf() before it is compared.
void DemoWorld::unfriend(qint64 a, qint64 b) {
    const auto key = pairOf(a, b);
    friendships_.remove(key);
    since_.remove(key);
    friendOrder_.removeIf([&](const QPair<qint64, qint64>& p) { return pairOf(p.first, p.second) == key; });
}

void DemoWorld::befriend(qint64 a, qint64 b) {
    const auto key = pairOf(a, b);
    // Befriending twice changes nothing, so the pair keeps its place in the list and its date.
    if (friendships_.contains(key)) return;
    friendships_.insert(key);
    friendOrder_.append(qMakePair(a, b));
    const qint64 other = a == kShilan ? b : a == kShilan ? a : std::max(a, b);
    // The remainder keeps the day between 1 and 9, so the single digit after the fixed 0 makes a
    // valid date: for 101, 101 % 9 is 2 and the friendship starts on 2025-10-03.
    since_.insert(key, QStringLiteral("2025-10-0%1T09:00:00Z").arg(1 + other % 9));
}

QMap<qint64, json> DemoWorld::balancesOf(qint64 viewer) const {
    // What is left of the active debts with each person, as the viewer sees it (the profile's summary agrees).
    QMap<qint64, QMap<QString, QPair<qint64, qint64>>> owed;  // person -> currency -> (they owe, I owe)
    for (const StoredDebt& stored : debts) {
        if (!sees(stored, viewer)) continue;
        const Debt d = debtFor(stored, viewer);
        // Parties without an account all have id 0 and would otherwise be added up as one person.
        if (d.status != DebtStatus::active || d.otherParty.id == 0) continue;
        // A first lookup creates the pair with both sums at zero. Currencies stay apart, as
        // amounts in different ones cannot be netted.
        auto& pair = owed[d.otherParty.id][d.currency.code()];
        (d.myRole == DebtRole::lender ? pair.first : pair.second) += d.balance.remaining.amount;
    }
    QMap<qint64, json> out;
    for (auto person = owed.cbegin(); person != owed.cend(); ++person) {
        json balances = json::array();
        for (auto it = person->cbegin(); it != person->cend(); ++it) {
            const std::string code = it.key().toStdString();
            // If they owe the viewer 500 and the viewer owes them 200, net is 300 and the
            // direction "they_owe_me"; the other party's own answer has -300 and "i_owe_them".
            // Equal sums keep their row, as "settled_up".
            const qint64 net = it->first - it->second;
            const auto money = [&code](qint64 amount) { return json{{"amount", amount}, {"currency", code}}; };
            balances.push_back({{"currency", code},
                                {"they_owe_me", money(it->first)},
                                {"i_owe_them", money(it->second)},
                                {"net", money(net)},
                                {"direction", net > 0   ? "they_owe_me"
                                              : net < 0 ? "i_owe_them"
                                                        : "settled_up"}});
        }
        out.insert(person.key(), balances);
    }
    return out;
}

json DemoWorld::friendsOf(qint64 user) const {
    json out = json::array();
    // Computed once before the loop, since it decodes every debt the viewer sees.
    const QMap<qint64, json> balances = balancesOf(user);
    for (const auto& [a, b] : friendOrder_) {
        if (a != user && b != user) continue;
        const qint64 id = a == user ? b : a;
        const auto key = pairOf(a, b);
        const WorldPerson& p = people_.value(id, WorldPerson{id, QStringLiteral("Demo Friend"), {}, false, {}});
        const PublicUser shown = person(id);
        // A friend with no active debt gets an empty balances array, not a missing key. The
        // friendship's id uses the larger of the two ids, so both friends are given the same one.
        out.push_back({{"id", id},
                       {"name", (p.business ? p.name + QStringLiteral(" Store") : p.name).toStdString()},
                       {"username", p.username.toStdString()},
                       {"avatar_url", shown.avatarUrl ? json(shown.avatarUrl->toStdString()) : json(nullptr)},
                       {"is_deleted", false},
                       {"deleted_name", nullptr},
                       {"deletion_days_left", p.deletionDaysLeft ? json(*p.deletionDaysLeft) : json(nullptr)},
                       {"is_invited", false},
                       {"account_type", p.business ? "business" : "personal"},
                       {"friendship_id", 5000 + std::max(a, b)},
                       {"friends_since", since_.value(key).toStdString()},
                       {"balances", balances.value(id, json::array())}});
    }
    return out;
}

// Codes match in any letter case. The pointer leads to the stored invitation, so a caller's edit
// stays; null means no such code.
WorldInvitation* DemoWorld::invitation(const QString& code) {
    for (auto& i : invitations)
        if (i.code.compare(code, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

StoredDebt* DemoWorld::find(const QString& id) {
    // Called per due, flow and event of every home answer: one conversion, no temporaries per debt.
    const std::string key = id.toStdString();
    // is_string() has to be tested first, because get_ref() throws on another type; a debt without
    // a text id is passed over. The result points into debts and must not be kept across
    // addDebt(), which puts a new element in front.
    for (auto& d : debts) {
        const auto it = d.record.find("id");
        if (it != d.record.end() && it->is_string() && it->get_ref<const std::string&>() == key) return &d;
    }
    return nullptr;
}

// Searches the entries of all debts and returns the first match. The owning debt is written only
// on success, so a caller's pointer keeps its earlier value when null comes back.
json* DemoWorld::entry(const QString& entryId, StoredDebt** debt) {
    for (auto& d : debts)
        for (auto& e : d.entries)
            if (e["id"] == entryId.toStdString()) {
                if (debt) *debt = &d;
                return &e;
            }
    return nullptr;
}

Debt DemoWorld::debtFor(const StoredDebt& stored, qint64 viewer) const {
    // The cache is checked by comparing the whole record with the copy it was decoded from, so any
    // edit to the record causes a fresh decode without an explicit reset. This writes to the
    // stored debt even though the method is const.
    if (keepDecoded && (!stored.decoded || stored.decoded->first != stored.record))
        stored.decoded =
            std::make_shared<const std::pair<json, Debt>>(stored.record, Debt::fromJson(JsonReader(stored.record)));
    Debt d = keepDecoded ? stored.decoded->second : Debt::fromJson(JsonReader(stored.record));
    if (viewer != stored.side) {
        d.otherParty = person(stored.side);
        if (d.myRole) d.myRole = *d.myRole == DebtRole::lender ? DebtRole::borrower : DebtRole::lender;
        d.createdByMe = !d.createdByMe;
        d.balance.direction = opposite(d.balance.direction);
        std::swap(d.balance.pendingIn, d.balance.pendingOut);
        if (d.autoAccept) std::swap(d.autoAccept->mine, d.autoAccept->theirs);
        if (d.promise) d.promise->byMe = !d.promise->byMe;
    }
    // A plan waiting for its answer tells how many installments it has and when they run, as its rows say.
    if (d.type == DebtType::installment && d.status == DebtStatus::pending && !d.installmentsSummary) {
        const QList<Installment> rows = ledgerInstallments(*this, d, {}, baghdadToday());
        if (!rows.isEmpty()) {
            d.installmentsSummary = installmentsSummaryOf(rows);
            // The last installment's date stands in as the due date only when the record has none.
            if (!d.dueDate) d.dueDate = rows.last().dueDate;
        }
    }
    // Must be set before permissionsOf(), which copies it for the lender, and after the turn
    // above, which decides who the lender is.
    d.canReceiveByQr = d.status == DebtStatus::active && d.myRole == DebtRole::lender && !d.archivedAt;
    d.permissions = permissionsOf(d, d.otherParty.isInvited || areFriends(viewer, d.otherParty.id));
    // The wait is kept per viewer, so one party's reminder does not hold back the other's.
    if (d.permissions->canRemind && stored.remindWaits.contains(viewer))
        d.permissions->remindAvailableAt = stored.remindWaits.value(viewer);
    // The empty entry id picks only requests about the debt itself; one about a single entry is
    // attached in entryFor() and leaves the debt's permissions alone.
    if (const json* waiting = pendingChange(d.id, std::string())) {
        // One request at a time: nothing more is asked of the debt while one waits.
        d.pendingChangeRequest = ChangeRequest::fromJson(JsonReader(changeFor(*waiting, viewer)));
        // Runs after permissionsOf() so that it can take back what that granted. Payments, charges
        // and reminders stay possible meanwhile.
        DebtPermissions& p = *d.permissions;
        p.canRequestEdit = p.canRequestDelete = p.canRequestDueDateExtension = p.canReschedule = p.canClose =
            p.canRequestAttachmentChange = false;
    }
    return d;
}

Entry DemoWorld::entryFor(const StoredDebt& stored, const json& record, qint64 viewer) const {
    Entry e = Entry::fromJson(JsonReader(record));
    if (viewer != stored.side) {
        e.direction = e.direction == MoneyFlow::incoming ? MoneyFlow::outgoing : MoneyFlow::incoming;
        e.createdByMe = !e.createdByMe;
    }
    // Only a pending entry offers anything: its creator may withdraw it and the other party
    // confirms or rejects it, never both for one viewer.
    EntryPermissions can;
    if (e.status == EntryStatus::pending) {
        can.canWithdraw = e.createdByMe;
        can.canConfirm = can.canReject = !e.createdByMe;
    }
    e.permissions = can;
    // The car repair's entries carry photos (the garage's bill, the payment's slip), signed at each read; like every
    // demo picture, only once the service's pictures have an origin.
    if (stored.record.value("id", std::string()) == "dbt_demo_1" && e.attachments.isEmpty() &&
        !demoMediaOrigin().isEmpty()) {
        // The ending decides: "_e1" gets two photos, "_e2" one and others, "_e11" included, none.
        // The photo ids come from the entry's id and a count from 1, so they are the same at each
        // read.
        const int count = e.id.endsWith(QLatin1String("_e1")) ? 2 : e.id.endsWith(QLatin1String("_e2")) ? 1 : 0;
        for (int i = 1; i <= count; ++i) {
            Attachment a = demoPhoto(person(stored.side), QStringLiteral("att_") + e.id + u'_' + QString::number(i));
            a.entryId = e.id;
            e.attachments.append(a);
        }
    }
    if (const json* waiting =
            pendingChange(QString::fromStdString(stored.record.value("id", std::string())), e.id.toStdString()))
        e.pendingChangeRequest = ChangeRequest::fromJson(JsonReader(changeFor(*waiting, viewer)));
    return e;
}

// The record must be written from the creator's view, as the creator becomes its stored side. The
// new debt goes to the front, so lists that walk debts show it first.
void DemoWorld::addDebt(const json& record, qint64 creator) {
    StoredDebt d;
    d.record = record;
    d.side = creator;
    debts.prepend(std::move(d));
    // Read from debts.front() because d has been moved from. An invited person without an account
    // has id 0 and gets no notification.
    if (const qint64 other = debts.front().other(); other != 0)
        notifications.append(
            {other, QStringLiteral("debt_created"), QString::fromStdString(record["id"].get<std::string>()), creator});
}

// A change whose debt is no longer stored is seen by nobody.
bool DemoWorld::seesChange(const json& stored, qint64 viewer) const {
    const StoredDebt* d = find(QString::fromStdString(stored["debt"].value("id", std::string())));
    return d && sees(*d, viewer);
}

const json* DemoWorld::pendingChange(const QString& debtId, const std::string& entryId) const {
    for (const json& c : changes)
        if (c.value("status", std::string()) == "pending" &&
            c["debt"].value("id", std::string()) == debtId.toStdString() &&
            c.value("entry_id", std::string()) == entryId)
            return &c;
    return nullptr;
}

json DemoWorld::changeFor(const json& stored, qint64 viewer) const {
    // Works on a copy, so the stored change keeps its own side and can be turned again for the
    // next viewer.
    json c = stored;
    // The entry it concerns as this viewer sees it: the money flows the other way for the other party.
    if (c.contains("target_side")) {
        if (c["target_side"].get<qint64>() != viewer && c.contains("target") && c["target"].contains("direction"))
            c["target"]["direction"] = c["target"]["direction"] == "in" ? "out" : "in";
        // This key only serves the turn above and is removed so that it does not reach the answer.
        c.erase("target_side");
    }
    // The requester may cancel and the other party accept or reject; a change that is no longer
    // pending gets no permissions here.
    const bool mine = stored["requested_by"].value("id", qint64(0)) == viewer;
    c["requested_by_me"] = mine;
    if (const StoredDebt* d = find(QString::fromStdString(stored["debt"].value("id", std::string())));
        d && sees(*d, viewer))
        c["debt"]["other_party"] = person(viewer == d->side ? d->other() : d->side).toJson();
    if (stored.value("status", std::string("pending")) == "pending")
        c["permissions"] = {{"can_accept", !mine}, {"can_reject", !mine}, {"can_cancel", mine}};
    return c;
}

// Collects what waits for this viewer's answer; what the viewer asked of others is left out. Each
// group is tested after the turn to the viewer, as createdByMe and requested_by_me mean nothing
// before it.
PendingActions DemoWorld::pendingFor(qint64 viewer) const {
    PendingActions out;
    for (const StoredDebt& d : debts) {
        if (!sees(d, viewer)) continue;
        const Debt debt = debtFor(d, viewer);
        if (debt.status == DebtStatus::pending && !debt.createdByMe) out.debts.append(debt);
        for (const auto& stored : d.entries) {
            Entry e = entryFor(d, stored, viewer);
            if (e.status != EntryStatus::pending || e.createdByMe) continue;
            // A waiting entry's card names its debt and opens it.
            e.debt = DebtRef{debt.id, debt.reference, debt.title, debt.type, debt.currency};
            out.entries.append(e);
        }
    }
    for (const json& stored : changes) {
        if (!seesChange(stored, viewer) || stored.value("status", std::string("pending")) != "pending") continue;
        const json c = changeFor(stored, viewer);
        if (!c["requested_by_me"].get<bool>()) out.changeRequests.append(ChangeRequest::fromJson(JsonReader(c)));
    }
    // Only the person who would take over the debt has to answer. The fallback -1 keeps a receiver
    // without an id from matching a user.
    for (const json& t : transfers)
        if (t.value("status", std::string()) == "pending" && t["to_user"].value("id", qint64(-1)) == viewer)
            out.transfers.append(DebtTransfer::fromJson(JsonReader(transferFor(t, viewer))));
    return out;
}

json DemoWorld::transferFor(const json& stored, qint64 viewer) const {
    DebtTransfer t = DebtTransfer::fromJson(JsonReader(stored));
    // The receiver would stand on the opposite side of the balance, so its direction is turned.
    // Until they accept they are no party to the debt, so its id is withheld; others get the
    // transfer unturned.
    if (t.toUser && t.toUser->id == viewer) {
        t.debt.balance.direction = opposite(t.debt.balance.direction);
        if (t.status != DebtTransferStatus::accepted) t.debt.id.reset();
    }
    return t.toJson();
}

bool DemoWorld::seesTransfer(const json& stored, qint64 viewer) const {
    // The requester, the present party and the receiver may each see it. A role may be missing or
    // null, and both tests must come before value(), which throws on a non-object.
    for (const char* who : {"requested_by", "from_user", "to_user"})
        if (stored.contains(who) && stored[who].is_object() && stored[who].value("id", qint64(-1)) == viewer)
            return true;
    return false;
}

}  // namespace fake_api
