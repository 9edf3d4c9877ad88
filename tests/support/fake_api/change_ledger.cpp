/*
 * Builds change requests on a stored debt and later carries the accepted ones out. proposeChange
 * checks the body against the DemoWorld and returns a JSON record without storing it or touching
 * the debt; applyChange reads the same fields ("changes", "schedule", "attachments") back from
 * such a record and writes them into the StoredDebt. The two functions therefore have to agree on
 * what each action leaves in the record. changeListed filters requests for a list query, and
 * seedChangeDemo appends finished samples to world.changes once the demo debts exist.
 */
#include "tests/support/fake_api/change_ledger.h"

#include "app/core/network/json_reader.h"
#include "app/core/records/change_models.h"
#include "app/core/records/debt_models.h"
#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/ledger.h"
#include "tests/support/fake_api/media_routes.h"
#include "tests/support/fake_api/route_helpers.h"

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

// The words proposeChange accepts. Each needs its branch in applyChange too: a word listed only
// here would be accepted there with no effect but a higher version.
const char* const kActions[] = {
    "edit", "delete", "reschedule", "close", "extend_due_date", "add_attachments", "remove_attachments"};

std::string text(const QString& s) { return s.toStdString(); }
// An absent key reads as empty text. A key that is present with null or a number throws instead,
// because value() falls back only when the key is missing.
QString qtext(const json& j, const char* key) { return QString::fromStdString(j.value(key, std::string())); }

// The pointer leads into debt.entries itself, so a write through it changes the stored ledger and
// not a copy. Null when no entry has the id.
json* entryOf(StoredDebt& debt, const std::string& id) {
    for (auto& e : debt.entries)
        if (e.value("id", std::string()) == id) return &e;
    return nullptr;
}

// Gives null for a field the record lacks, so that the "from" of a change is present even when the
// field was not set before.
json nullable(const json& record, const std::string& key) {
    const auto it = record.find(key);
    return it == record.end() ? json(nullptr) : *it;
}

// The entry as the request shows it, from the stored side.
json targetOf(const Entry& e) {
    ChangeTarget t;
    t.id = e.id;
    t.kind = e.kind;
    t.amount = e.amount;
    t.paidAmount = e.paidAmount;
    t.discountAmount = e.discountAmount;
    t.occurredAt = e.occurredAt;
    t.direction = e.direction;
    return t.toJson();
}

// Rows with nothing left to pay are skipped, but the others keep their own seq: with rows 1 and 2
// paid, the list starts at seq 3. The amount is what remains of a row, so a partly paid row shows
// only its rest.
json scheduleRows(const QList<Installment>& rows) {
    json out = json::array();
    for (const Installment& i : rows) {
        if (i.remaining.amount <= 0) continue;
        out.push_back({{"seq", i.seq}, {"due_date", text(isoDate(i.dueDate))}, {"amount", i.remaining.toJson()}});
    }
    return out;
}

std::string nowIso() { return text(AppClock::now().toIsoUtc()); }

}  // namespace

// otherParty depends on who looks, so `d` has to be rendered for the intended viewer
// (DemoWorld::debtFor) before it comes here.
ChangeDebt changeDebtOf(const Debt& d) {
    ChangeDebt c;
    c.id = d.id;
    c.reference = d.reference;
    c.title = d.title;
    c.type = d.type;
    c.currency = d.currency;
    c.status = d.status;
    c.otherParty = d.otherParty;
    return c;
}

// An id without a demo address gets a placeholder one made from the id, with "_t" before the
// extension for the thumbnail. When the photo can be signed, both addresses are replaced below.
Attachment demoPhoto(const PublicUser& by, const QString& id) {
    Attachment a;
    a.id = id;
    a.status = AttachmentStatus::attached;
    a.url = demoPhotoUrl(id).value_or(QStringLiteral("https://files.example.invalid/photos/") + id +
                                      QStringLiteral(".jpg"));
    a.thumbnailUrl = demoThumbnailUrl(id).value_or(QStringLiteral("https://files.example.invalid/photos/") + id +
                                                   QStringLiteral("_t.jpg"));
    a.width = kDemoPhotoWidth;
    a.height = kDemoPhotoHeight;
    a.uploadedBy = by;
    a.createdAt = *fw::Instant::parseIso(QStringLiteral("2026-01-06T10:30:00Z"));
    // Signed at each read, as the service's storage does.
    if (const auto s = signedDemoPhoto(id, AppClock::now() + std::chrono::seconds(kDemoPhotoTtlSeconds))) {
        // Both addresses and their expiry come from one signing and are set together; a photo that
        // could not be signed keeps no expiry.
        a.url = s->url;
        a.thumbnailUrl = s->thumbnailUrl;
        a.urlsExpireAt = s->expires;
    }
    return a;
}

// The checks run from the cheapest to the most specific: unknown action (422), entry not on this
// debt (404), another request waiting (409). Only then is the record built, as the requester sees
// it. The caller has to store what is returned.
std::variant<json, Answer> proposeChange(DemoWorld& world, StoredDebt& debt, qint64 viewer, const json& body,
                                         const QString& id) {
    const std::string action = body.value("action", std::string());
    // `action` is a std::string, so the search compares text; with two plain char pointers it
    // would compare addresses.
    if (std::find(std::begin(kActions), std::end(kActions), action) == std::end(kActions))
        return refusal(422, "VALIDATION_ERROR", "The action is not one the service knows.");
    // Any word other than "entry", or none at all, makes the whole debt the target.
    const bool forEntry = body.value("target_type", std::string("debt")) == "entry";
    const Debt d = world.debtFor(debt, viewer);
    json* entry = nullptr;
    if (forEntry) {
        entry = entryOf(debt, body.value("entry_id", std::string()));
        if (!entry) return refusal(404, "NOT_FOUND", "No such entry on this debt.");
    }
    const std::string targetId = forEntry ? (*entry)["id"].get<std::string>() : std::string();
    // One pending request is allowed per target, whatever its action: a waiting edit also blocks a
    // delete. A request on the debt has no "entry_id" and reads as empty here, matching the empty
    // targetId, so a debt and each of its entries can have a request waiting at the same time.
    for (const json& c : world.changes)
        if (c.value("status", std::string()) == "pending" && c["debt"].value("id", std::string()) == text(d.id) &&
            c.value("entry_id", std::string()) == targetId)
            return refusal(409, "CHANGE_ALREADY_PENDING", "A request is already waiting on this.");

    json made = json::object();
    made["id"] = text(id);
    made["action"] = action;
    made["target_type"] = forEntry ? "entry" : "debt";
    if (forEntry) {
        made["entry_id"] = targetId;
        // The direction of an entry turns around with the viewer. The target is therefore kept as
        // the stored side sees it, not as the requester does, and target_side names that side for
        // whoever renders it later.
        made["target"] = targetOf(world.entryFor(debt, *entry, debt.side));
        made["target_side"] = debt.side;
    }
    // The version the target has at the time of asking. An entry without one counts as version 1,
    // while the debt's record has to carry its version, since get throws on null.
    made["target_version"] = forEntry ? entry->value("version", qint64(1)) : debt.record["version"].get<qint64>();
    made["status"] = "pending";
    made["requested_by"] = world.person(viewer).toJson();
    made["requested_by_me"] = true;
    made["changes"] = json::array();
    const json& record = forEntry ? *entry : debt.record;
    // One row per field of the body, with the old value read from the target: {"title": "Rent"} on
    // a debt titled "Car repair" becomes field "title", from "Car repair", to "Rent".
    if (action == "edit" && body.contains("changes") && body["changes"].is_object())
        for (const auto& [field, to] : body["changes"].items())
            made["changes"].push_back({{"field", field}, {"from", nullable(record, field)}, {"to", to}});
    // Stored as a single change row, because applyChange takes the new date from the first row. A
    // body without "new_due_date" is still recorded, with null, and fails only when applied, as
    // "DUE_DATE_NOT_LATER".
    if (action == "extend_due_date")
        made["changes"].push_back({{"field", "due_date"},
                                   {"from", nullable(debt.record, "due_date")},
                                   {"to", body.value("new_due_date", json(nullptr))}});
    // The current plan is computed from the ledger, so the entries are first rendered for the same
    // viewer as `d`.
    if (action == "reschedule") {
        QList<Entry> entries;
        for (const auto& e : debt.entries) entries.append(world.entryFor(debt, e, viewer));
        json proposed = json::array();
        qint64 seq = 0;
        // Proposed rows are numbered afresh from 1 in the order sent, unlike the current rows,
        // which keep their seq. Amounts arrive as decimal text and are stored in minor units of
        // the debt's currency; text that cannot be read counts as 0.
        for (const json& row : body.value("schedule", json::array())) {
            const auto minor =
                Money::parseMinor(QString::fromStdString(row.value("amount", std::string())), d.currency);
            proposed.push_back({{"seq", ++seq},
                                {"due_date", row.value("due_date", std::string())},
                                {"amount", Money(minor.value_or(0), d.currency).toJson()}});
        }
        made["schedule"] = {{"remaining", d.balance.remaining.toJson()},
                            {"revision", 1},
                            {"current", scheduleRows(ledgerInstallments(world, d, entries, baghdadToday()))},
                            {"proposed", proposed}};
    }
    json attachments = json::array();
    if (action == "add_attachments")
        for (const json& upload : body.value("attachment_ids", json::array()))
            attachments.push_back(
                demoPhoto(world.person(viewer), QString::fromStdString(upload.get<std::string>())).toJson());
    // The chosen photos are copied whole from the target, so the request can still show them after
    // applyChange has removed them there. An id the target does not have is left out.
    if (action == "remove_attachments")
        for (const json& chosen : body.value("attachment_ids", json::array()))
            for (const json& a : record.value("attachments", json::array()))
                if (a.value("id", std::string()) == chosen.get<std::string>()) attachments.push_back(a);
    made["attachments"] = attachments;
    made["reason"] = body.contains("reason") ? body["reason"] : json(nullptr);
    made["created_at"] = nowIso();
    // These are the requester's own rights: the answer is up to the other party, and the requester
    // can only take the request back.
    made["permissions"] = {{"can_accept", false}, {"can_reject", false}, {"can_cancel", true}};
    made["debt"] = changeDebtOf(d).toJson();
    return made;
}

// Returns nothing on success and a failure code otherwise. Each branch finishes its checks before
// its first write, so a failure leaves the ledger as it was; keep that order when adding one. The
// status of the change itself is not updated here.
std::optional<QString> applyChange(DemoWorld& world, json& change) {
    StoredDebt* debt = world.find(qtext(change["debt"], "id"));
    if (!debt) return QStringLiteral("CHANGE_NOT_ALLOWED");
    json& record = debt->record;
    json* entry = change.value("target_type", std::string()) == "entry"
                      ? entryOf(*debt, change.value("entry_id", std::string()))
                      : nullptr;
    // Without this check a request on a vanished entry would have its target fall back to the
    // debt's record below, and an entry's change would be written to the debt.
    if (change.value("target_type", std::string()) == "entry" && !entry) return QStringLiteral("CHANGE_NOT_ALLOWED");
    json& target = entry ? *entry : record;
    const std::string action = change.value("action", std::string());
    if (action == "edit") {
        // New values go in as they are, null included. The target is the entry or the debt, as the
        // request says; extending, closing and rescheduling work on the debt in either case.
        for (const json& c : change["changes"]) target[c["field"].get<std::string>()] = c["to"];
    } else if (action == "extend_due_date") {
        // ISO dates sort as text in date order, so a plain comparison is enough: from
        // "2026-03-01", "2026-04-15" passes, while the same or an earlier day is refused. A debt
        // without a due date takes any text. The conditional yields a copy, which the reference
        // keeps alive.
        const json& to = change["changes"].empty() ? json(nullptr) : change["changes"][0]["to"];
        if (!to.is_string() || (record.contains("due_date") && record["due_date"].is_string() &&
                                to.get<std::string>() <= record["due_date"].get<std::string>()))
            return QStringLiteral("DUE_DATE_NOT_LATER");
        // Has to run before due_date is overwritten, and only while no original is kept. Extending
        // 1 March to 15 April and then to 10 May leaves the original at 1 March with a count of 2.
        if (!record.contains("original_due_date") || record["original_due_date"].is_null())
            record["original_due_date"] = nullable(record, "due_date");
        record["due_date"] = to;
        record["extensions_count"] = record.value("extensions_count", qint64(0)) + 1;
    } else if (action == "close") {
        // The balance comes from the rendered debt; anything still owed blocks the close, while
        // zero or less lets it through.
        const Debt d = world.debtFor(*debt, debt->side);
        if (d.balance.remaining.amount > 0) return QStringLiteral("CLOSE_BLOCKED_BALANCE");
        record["status"] = "settled";
        record["settled_at"] = nowIso();
    } else if (action == "delete") {
        // A deleted entry stays in the ledger with its status changed, and is marked first so that
        // the balance is worked out with the mark in place. A deleted debt likewise stays in the
        // world.
        if (entry) {
            (*entry)["status"] = "deleted";
            recomputeBalance(*debt);
        } else {
            record["status"] = "deleted";
            record["deleted_at"] = nowIso();
        }
    } else if (action == "reschedule") {
        // The amounts are already minor units, as proposeChange parsed them. The new plan is kept
        // in world.reschedules under the debt's id, and the numbering of the proposed rows is not
        // carried over, only their order.
        QList<ScheduleItem> rows;
        for (const json& row : change["schedule"].value("proposed", json::array())) {
            ScheduleItem item;
            item.dueDate = QDate::fromString(qtext(row, "due_date"), Qt::ISODate);
            item.amount = row["amount"].value("amount", qint64(0));
            rows.append(item);
        }
        world.reschedules.insert(qtext(record, "id"), rows);
    } else if (action == "add_attachments") {
        // A target without photos needs no special case: the index creates the key as null, and
        // push_back turns null into an array.
        for (const json& a : change["attachments"]) target["attachments"].push_back(a);
    } else if (action == "remove_attachments") {
        // Photos are matched by id alone. When all are removed the target is left with an empty
        // array, not without the key.
        json kept = json::array();
        for (const json& a : target.value("attachments", json::array())) {
            bool chosen = false;
            for (const json& c : change["attachments"])
                chosen = chosen || c.value("id", std::string()) == a.value("id", std::string());
            if (!chosen) kept.push_back(a);
        }
        target["attachments"] = kept;
    }
    // Reached only when the change was applied. A change to an entry raises the debt's version as
    // well, so whoever still holds the older debt version can be told it is stale.
    if (entry) (*entry)["version"] = entry->value("version", qint64(1)) + 1;
    record["version"] = record["version"].get<qint64>() + 1;
    return std::nullopt;
}

// The filters combine: a request has to pass each one given, and within one list any value is
// enough. The request has to be rendered for the asking viewer already, since "friend" is compared
// with its other party.
bool changeListed(const json& c, const RecordedRequest& r) {
    auto listOf = [&](const char* key) {
        const QString v = queryValue(r, QString::fromLatin1(key));
        // Empty pieces are dropped, so "pending,,rejected" is two words, and a lone "," is the
        // same as no filter.
        return v.isEmpty() ? QStringList() : v.split(u',', Qt::SkipEmptyParts);
    };
    const QStringList statuses = listOf("status");
    const QStringList actions = listOf("action");
    const QStringList friends = listOf("friend");
    if (!statuses.isEmpty() && !statuses.contains(qtext(c, "status"))) return false;
    if (!actions.isEmpty() && !actions.contains(qtext(c, "action"))) return false;
    if (!friends.isEmpty()) {
        // A request without an other party counts as id 0, so a friend filter with real ids leaves
        // it out.
        const json other = c["debt"].value("other_party", json(nullptr));
        const qint64 id = other.is_object() ? other.value("id", qint64(0)) : 0;
        if (!friends.contains(QString::number(id))) return false;
    }
    return true;
}

// The samples are built by hand because proposeChange only makes pending requests. The debts have
// to be seeded before this, since a sample whose debt is not found is skipped. Each call appends
// the whole set again.
void seedChangeDemo(DemoWorld& world) {
    struct Seed {
        const char* id;
        const char* debt;
        const char* action;
        const char* status;
        bool byShilan;
        const char* createdAt;
    };
    // Beside the extension Aram waits on (made with the routes): every action and state, both directions.
    static const Seed seeds[] = {
        {"chg_demo_2", "dbt_demo_2", "reschedule", "accepted", false, "2026-02-03T09:00:00Z"},
        {"chg_demo_3", "dbt_demo_3", "edit", "rejected", false, "2026-02-04T20:30:00Z"},
        {"chg_demo_4", "dbt_demo_12", "add_attachments", "cancelled", false, "2026-02-05T11:00:00Z"},
        {"chg_demo_5", "dbt_demo_3", "delete", "superseded", false, "2026-02-06T08:15:00Z"},
        {"chg_demo_6", "dbt_demo_3", "close", "failed", false, "2026-02-07T17:45:00Z"},
        {"chg_demo_7", "dbt_demo_12", "edit", "pending", true, "2026-02-12T10:00:00Z"},
        {"chg_demo_8", "dbt_demo_1", "remove_attachments", "accepted", true, "2026-02-08T13:20:00Z"},
        {"chg_demo_9", "dbt_demo_2", "delete", "rejected", true, "2026-02-09T09:40:00Z"},
        {"chg_demo_10", "dbt_demo_2", "extend_due_date", "cancelled", true, "2026-02-11T23:30:00Z"},
    };
    for (const Seed& s : seeds) {
        const StoredDebt* stored = world.find(QString::fromLatin1(s.debt));
        if (!stored) continue;
        // Rendered for Shilan whoever asked, so "requested_by_me" and the other party are from her
        // side; a request that is not hers comes from that other party.
        const Debt d = world.debtFor(*stored, DemoWorld::kShilan);
        json c = json::object();
        c["id"] = s.id;
        c["action"] = s.action;
        c["target_type"] = "debt";
        c["target_version"] = d.version;
        c["status"] = s.status;
        c["requested_by"] = (s.byShilan ? world.person(DemoWorld::kShilan) : d.otherParty).toJson();
        c["requested_by_me"] = s.byShilan;
        c["changes"] = json::array();
        c["attachments"] = json::array();
        c["reason"] = nullptr;
        const std::string action = s.action;
        // The two edit samples are told apart by who asked: hers waits with a new title and note,
        // the other party's was rejected and so carries both a reason and a reject_reason.
        if (action == "edit" && s.byShilan)
            c["changes"] =
                json::array({{{"field", "title"}, {"from", text(d.title)}, {"to", "Generator share (winter)"}},
                             {{"field", "note"}, {"from", nullptr}, {"to", "Split by the months we use it"}}});
        if (action == "edit" && !s.byShilan) {
            c["changes"] = json::array({{{"field", "note"},
                                         {"from", nullable(stored->record, "note")},
                                         {"to", "Only the groceries, not the gas"}}});
            c["reason"] = "The gas was paid separately";
            c["reject_reason"] = "The gas was on the same tab";
        }
        if (action == "extend_due_date")
            c["changes"] = json::array({{{"field", "due_date"}, {"from", "2026-03-01"}, {"to", "2026-04-15"}}});
        // Both plans add up to 80000 minor units, which is what the seeded debt leaves open
        // (120000 less 40000 repaid): 40000 twice now, 20000 and twice 30000 proposed. Keep the
        // sums equal when changing a row. The current plan starts at seq 3, as paid rows are not
        // listed.
        if (action == "reschedule")
            c["schedule"] = {
                {"remaining", d.balance.remaining.toJson()},
                {"revision", 1},
                {"current",
                 json::array(
                     {{{"seq", 3}, {"due_date", "2026-03-07"}, {"amount", Money(40000, d.currency).toJson()}},
                      {{"seq", 4}, {"due_date", "2026-04-07"}, {"amount", Money(40000, d.currency).toJson()}}})},
                {"proposed",
                 json::array(
                     {{{"seq", 1}, {"due_date", "2026-03-20"}, {"amount", Money(20000, d.currency).toJson()}},
                      {{"seq", 2}, {"due_date", "2026-04-20"}, {"amount", Money(30000, d.currency).toJson()}},
                      {{"seq", 3}, {"due_date", "2026-05-20"}, {"amount", Money(30000, d.currency).toJson()}}})}};
        // The uploader is the requester, read back from the JSON written above, so "requested_by"
        // has to be set before this.
        if (action == "add_attachments" || action == "remove_attachments")
            for (const char* photo : {"att_demo_1", "att_demo_2"})
                c["attachments"].push_back(demoPhoto(c["requested_by"].is_object()
                                                         ? PublicUser::fromJson(JsonReader(c["requested_by"]))
                                                         : d.otherParty,
                                                     QString::fromLatin1(photo))
                                               .toJson());
        // The code is the one applyChange returns for a debt with money still owed.
        if (action == "close") {
            c["failure_code"] = "CLOSE_BLOCKED_BALANCE";
            c["reason"] = "We are square now";
        }
        c["created_at"] = s.createdAt;
        // One answer time serves all answered samples, so it has to stay later than each of their
        // created_at values.
        if (std::string(s.status) != "pending") c["responded_at"] = "2026-02-13T09:00:00.000000Z";
        c["permissions"] = {{"can_accept", false}, {"can_reject", false}, {"can_cancel", false}};
        c["debt"] = changeDebtOf(d).toJson();
        world.changes.push_back(c);
    }
}

}  // namespace fake_api
