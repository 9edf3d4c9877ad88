/*
 * Answers the demo world's write requests on debts, entries, invitations, change requests and
 * transfers, plus some reads beside them: installments, photos, activity, receipts and PDFs. The
 * path is split and matched on its resource, the record is looked up and checked against what the
 * viewer may see, and one helper per resource does the rest. Debts and entries are stored as one
 * party, the stored side, sees them, so writes translate the viewer's words into that side and
 * answers are rendered back for the viewer. The world is shared with DebtRoutes, so a write here
 * shows in its reads. An empty optional means the request is not answered here.
 */
#include "tests/support/fake_api/debt_write_routes.h"

#include "app/core/debts/domain/activity_models.h"
#include "app/core/money/amount_input.h"
#include "app/core/network/json_reader.h"
#include "app/core/records/change_models.h"
#include "app/core/records/debt_models.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/receipts/domain/receipt_models.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/change_ledger.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/ledger.h"
#include "tests/support/fake_api/media_routes.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <utility>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

// The result is dereferenced at once, so this is for literals known to parse, such as the fixed
// demo times below, and not for text from a request.
fw::Instant at(const char* iso) { return *fw::Instant::parseIso(QString::fromLatin1(iso)); }

Answer notFound(const char* what) { return refusal(404, "NOT_FOUND", what); }

// A comma list in one query value: "a,,b" gives "a" and "b", and a missing or empty key gives an
// empty list, which the activity filter reads as no filter.
QStringList listValue(const RecordedRequest& r, const char* key) {
    const QString v = queryValue(r, QString::fromLatin1(key));
    return v.isEmpty() ? QStringList() : v.split(u',', Qt::SkipEmptyParts);
}

// Amounts travel as decimal text and are held in minor units. A missing key, a value that is not
// text and text that does not parse all come out as 0, so a caller that needs a real amount has to
// refuse 0 itself, as the installment preview does.
qint64 minorOf(const json& body, const char* key, Currency currency) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return 0;
    return Money::parseMinor(QString::fromStdString(it->get<std::string>()), currency).value_or(0);
}

// The body's "version" when it has one that is older than the record's.
bool stale(const std::optional<json>& body, const json& record) {
    // A body without a whole-number "version" is let through, so a client that sends none writes
    // without this check.
    if (!body || !body->is_object() || !body->contains("version") || !(*body)["version"].is_number_integer())
        return false;
    // Any difference counts: with the record at version 4, a body saying 3 is stale and so is one
    // saying 5.
    return (*body)["version"].get<qint64>() != record["version"].get<qint64>();
}

}  // namespace

QByteArray demoPdf(const QStringList& lines) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into `bytes`, which is declared first and so outlives it.
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: the painter is destroyed before the writer, which finishes the
        // PDF's end part, and only then are the bytes returned. Returning them from inside the
        // block would give a file that is cut off.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(72);
        // value(0) gives an empty title for an empty list, where at(0) would stop the program.
        writer.setTitle(lines.value(0));
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPixelSize(14);
        painter.setFont(font);
        int y = 40;
        for (const QString& line : lines) {
            painter.drawText(36, y, line);
            y += 22;
        }
    }
    return bytes;
}

// Keeps references to `debts` and to its world, so both must outlive this object. It also puts the
// first change requests into that shared world: one for "dbt_demo_1", skipped when the world has
// no such debt, and then those of seedChangeDemo.
DebtWriteRoutes::DebtWriteRoutes(DebtRoutes& debts) : debts_(debts), world_(debts.world()) {
    if (const json* first = debts_.debt(QStringLiteral("dbt_demo_1"))) {
        const Debt d = Debt::fromJson(JsonReader(*first));
        ChangeRequest c;
        c.id = QStringLiteral("chg_demo_1");
        c.action = ChangeAction::extendDueDate;
        c.targetType = ChangeTargetType::debt;
        c.targetVersion = d.version;
        // The other party asks, so for the stored side this is a request to answer: it gets accept
        // and reject below, and no cancel.
        c.requestedBy = d.otherParty;
        c.reason = QStringLiteral("Salary comes late this month");
        c.createdAt = at("2026-02-10T08:00:00Z");
        c.permissions.canAccept = c.permissions.canReject = true;
        c.debt = changeDebtOf(d);
        // The "changes" array is written into the JSON by hand after toJson, because its dates
        // follow the debt: a due date of 2026-03-10 gives "from" 2026-03-10 and "to" 2026-03-24. A
        // debt without a due date counts from today in Baghdad.
        json j = c.toJson();
        // Two weeks more than the debt's due date, whatever day the demo runs.
        const QDate due = d.dueDate.value_or(baghdadToday());
        j["changes"] = json::array({{{"field", "due_date"},
                                     {"from", isoDate(due).toStdString()},
                                     {"to", isoDate(due.addDays(14)).toStdString()}}});
        world_.changes.push_back(j);
    }
    seedChangeDemo(world_);
}

// The order of the checks carries meaning: fixed words are matched before anything is read as an
// id, or "installments" in debts/installments/preview would be looked up as a debt. The sizes
// count the empty part before the first slash, so /api/v1/debts/dbt_demo_1/reject has six parts,
// with the id at 4 and the action at 5.
std::optional<Answer> DebtWriteRoutes::handle(const RecordedRequest& r, qint64 viewer) {
    const QList<QByteArray> seg = r.rawPath.split('/');  // "", "api", "v1", resource, id, action...
    if (seg.size() < 4 || seg[1] != "api" || seg[2] != "v1") return std::nullopt;
    const QByteArray& resource = seg[3];
    if (resource == "change-requests") return changeRequests(r, seg, viewer);
    if (resource == "debt-transfers") return transfers(r, seg, viewer);
    if (resource == "payment-qr") return paymentQr(r, seg, viewer);
    if (resource == "entries" && seg.size() >= 5) {
        // Receipts leave before the entry lookup because they do their own, with one more
        // condition (the entry must be confirmed), and because a prepared PDF refusal has to
        // answer first.
        if (seg.size() == 6 && (seg[5] == "receipt" || seg[5] == "receipt.pdf")) return receipts(r, seg, viewer);
        StoredDebt* owner = nullptr;
        json* entry = world_.entry(QUrl::fromPercentEncoding(seg[4]), &owner);
        // An entry of a debt the viewer has no part in gets the same answer as one that does not
        // exist, so the answer does not tell that it is there.
        if (!entry || !world_.sees(*owner, viewer)) return notFound("No such entry.");
        return entryWrite(r, *owner, *entry, seg.size() == 6 ? seg[5] : QByteArray(), viewer);
    }
    if (resource != "debts" || seg.size() < 5) return std::nullopt;
    if (seg.size() == 6 && seg[4] == "installments" && seg[5] == "preview" && r.method == "POST") {
        const auto body = r.json();
        if (!body || !body->is_object()) return refusal(422, "VALIDATION_ERROR", "The body must be a JSON object.");
        const Currency currency =
            Currency::fromCode(QString::fromStdString(body->value("currency", std::string("IQD"))));
        // "amount_override" is the sum to split as it stands: the total and the down payment are
        // then not read. Without it the split is over total minus down payment, so 500 with 100
        // down spreads 400.
        const qint64 total = body->contains("amount_override")
                                 ? minorOf(*body, "amount_override", currency)
                                 : minorOf(*body, "total", currency) - minorOf(*body, "down_payment", currency);
        const qint64 count = body->value("count", qint64(1));
        const qint64 roundTo = body->value("round_to", qint64(0));
        const qint64 dayOfMonth = body->value("day_of_month", qint64(0));
        const QDate first =
            QDate::fromString(QString::fromStdString(body->value("first_due_date", std::string())), Qt::ISODate);
        // Bad parameters are named field by field, in the body's order.
        json fields = json::object();
        // Has to be refused before the division by count further down, where 0 would stop the
        // program. The upper limit also bounds the number of rows.
        if (count < 1 || count > 120)
            fields["count"] = json::array({"The number of installments must be between 1 and 120."});
        if (!first.isValid()) fields["first_due_date"] = json::array({"The first due date is required."});
        // Looks for the key and not just the number: a missing key leaves dayOfMonth at 0, which
        // means no salary day, while a 0 that was sent is an error.
        if (body->contains("day_of_month") && (dayOfMonth < 1 || dayOfMonth > 31))
            fields["day_of_month"] = json::array({"The day of the month must be between 1 and 31."});
        if (!fields.empty())
            return Answer::error(422, {{"success", false},
                                       {"code", "VALIDATION_ERROR"},
                                       {"message", "Some fields are not valid."},
                                       {"errors", fields}});
        // Also catches amounts that were missing or unreadable, since minorOf turns those into 0,
        // and a down payment as large as the total.
        if (total <= 0) return refusal(422, "VALIDATION_ERROR", "The amount and first due date are required.");
        const std::string frequency = body->value("frequency", std::string("monthly"));
        qint64 each = total / count;
        // Rounds down to a multiple of round_to, so the equal rows never add up to more than the
        // total; what is cut off goes to the last row.
        if (roundTo > 0) each = each / roundTo * roundTo;
        json rows = json::array();
        for (qint64 i = 0; i < count; ++i) {
            // Each date is counted from the first one and not from the row before, so a short
            // month cannot shift the rows after it. A frequency other than "weekly" and "biweekly"
            // is taken as monthly.
            QDate due = frequency == "weekly"     ? first.addDays(7 * i)
                        : frequency == "biweekly" ? first.addDays(14 * i)
                                                  : addMonths(first, int(i));
            // Every salary day: the day of each month (its last day in a shorter month).
            if (frequency == "monthly" && dayOfMonth > 0) {
                // Only the month is taken from the first due date; the day comes from
                // day_of_month. A first date of 2026-03-10 with day 25 gives 2026-03-25, then
                // 2026-04-25.
                const QDate month = addMonths(first, int(i));
                due = salaryDayInMonth(month.year(), month.month(), int(dayOfMonth));
            }
            // The last row takes what is left, so the rows add up to the total exactly: 100000
            // over 3 with round_to 1000 gives 33000, 33000 and 34000.
            const qint64 amount = i == count - 1 ? total - each * (count - 1) : each;
            rows.push_back({{"due_date", isoDate(due).toStdString()},
                            {"amount", {{"amount", amount}, {"currency", currency.code().toStdString()}}}});
        }
        return Answer::envelope({{"schedule", rows}});
    }
    const QString id = QUrl::fromPercentEncoding(seg[4]);
    StoredDebt* stored = world_.find(id);
    // From here on a debt the viewer may not see is handled just like a missing one.
    if (stored && !world_.sees(*stored, viewer)) stored = nullptr;
    // Stands before the missing-debt answer because receipts looks the debt up itself, after a
    // prepared PDF refusal has had its turn.
    if (seg.size() == 6 && seg[5] == "statement.pdf" && r.method == "GET") return receipts(r, seg, viewer);
    if (!stored) {
        // Only these four are this class's own paths under a debt and get their 404 here; any
        // other path under an unknown debt is left unanswered.
        if (seg.size() == 6 && (seg[5] == "installments" || seg[5] == "attachments" || seg[5] == "activity" ||
                                seg[5] == "change-requests"))
            return notFound("No such debt.");
        return std::nullopt;
    }
    const PublicUser me = world_.person(viewer);
    if (r.method == "GET" && seg.size() == 6) {
        const Debt d = world_.debtFor(*stored, viewer);
        if (seg[5] == "installments") {
            QList<Entry> entries;
            // The entries are turned to the viewer's side first, to match `d`, which is rendered
            // for the viewer too; mixing the sides would count money in the wrong direction.
            for (const auto& e : stored->entries) entries.append(world_.entryFor(*stored, e, viewer));
            json rows = json::array();
            for (const Installment& i : ledgerInstallments(world_, d, entries, baghdadToday()))
                rows.push_back(i.toJson());
            return Answer::envelope(rows);
        }
        if (seg[5] == "attachments") {
            // "entry": "none" for the debt's own photos, an entry's id for that entry's.
            const QString entry = queryValue(r, QStringLiteral("entry"));
            QList<Attachment> all;
            // The list is built in a fixed order: this demo photo, the generated ones, the debt's
            // own attachments, then those of its entries in stored order. Pages are cut from that
            // order, so it has to stay the same from one read to the next.
            if (d.id == QLatin1String("dbt_demo_1"))
                all.append(demoPhoto(world_.person(DemoWorld::kShilan), QStringLiteral("att_demo_1")));
            // A shop's long account and a seeded large one: many pages of photos.
            const int many = d.id == QLatin1String("dbt_demo_11")   ? 120
                             : d.id == QLatin1String("dbt_demo_12") ? 500
                                                                    : 0;
            // The ids are the debt's id without its "dbt_" and a running number, "demo_11_p1" to
            // "demo_11_p120", so they are the same at every read and do not clash between the two
            // debts.
            for (int i = 1; i <= many; ++i)
                all.append(demoPhoto(d.otherParty, d.id.mid(4) + QStringLiteral("_p") + QString::number(i)));
            all.append(d.attachments);
            for (const auto& e : stored->entries) all.append(world_.entryFor(*stored, e, viewer).attachments);
            // Signed again at each read of the list, as the service's storage does.
            for (Attachment& a : all)
                if (!demoMediaOrigin().isEmpty() && a.url && a.url->startsWith(demoMediaOrigin())) signUploadedPhoto(a);
            json photos = json::array();
            for (const Attachment& a : all) {
                // An attachment without an entryId belongs to the debt itself.
                if (entry == u"none" && a.entryId) continue;
                // An empty entryId differs from every text, so asking for one entry's photos also
                // leaves out the debt's own.
                if (!entry.isEmpty() && entry != u"none" && a.entryId != entry) continue;
                photos.push_back(a.toJson());
            }
            return pageOf(photos, r, 50);
        }
        if (seg[5] == "activity") {
            const QStringList actions = listValue(r, "action");
            const QString actor = queryValue(r, QStringLiteral("actor"));
            const QString from = queryValue(r, QStringLiteral("from"));
            const QString to = queryValue(r, QStringLiteral("to"));
            const DemoLanguage language = languageOf(r);
            json kept = json::array();
            for (json a : ledgerActivity(world_, *stored, viewer)) {
                const QString action = QString::fromStdString(a.value("action", std::string()));
                // The actor's id, 0 when the actor has none, and -1 when there is no actor at all,
                // so that such a line does not match "me" or a person's id.
                const qint64 who =
                    a.contains("actor") && a["actor"].is_object() ? a["actor"].value("id", qint64(0)) : -1;
                // Days are compared as ISO text, which sorts in calendar order, and both ends are
                // included. The Baghdad day counts: 2026-02-10T22:30Z is already 2026-02-11 there
                // and is kept by from=2026-02-11.
                const QString day = isoDate(baghdadDate(Activity::fromJson(JsonReader(a)).createdAt));
                if (!actions.isEmpty() && !actions.contains(action)) continue;
                if (actor == u"me" && who != viewer) continue;
                if (!actor.isEmpty() && actor != u"me" && QString::number(who) != actor) continue;
                if (!from.isEmpty() && day < from) continue;
                if (!to.isEmpty() && day > to) continue;
                // Put into the asker's language last, on a copy of the line, so the filters above
                // do not depend on the language.
                a["description"] =
                    say(language, QString::fromStdString(a["description"].get<std::string>())).toStdString();
                kept.push_back(a);
            }
            return pageOf(kept, r);
        }
    }
    if (seg.size() == 6 && seg[5] == "change-requests" && r.method == "POST") {
        const auto body = r.json();
        if (!body || !body->is_object() || !body->contains("action"))
            return refusal(422, "VALIDATION_ERROR", "The action field is required.");
        // The number is used up even when the proposal is refused, so ids may have gaps but do not
        // repeat. The result holds either a refusal or the request to store, and only the latter
        // is added to the world.
        auto made = proposeChange(world_, *stored, viewer, *body, QStringLiteral("chg_new_%1").arg(++changeCount_));
        if (auto* refused = std::get_if<Answer>(&made)) return *refused;
        world_.changes.push_back(std::get<json>(made));
        return Answer::envelope(world_.changeFor(world_.changes.back(), viewer), {{"message", "Change requested."}},
                                201);
    }
    if (seg.size() == 6 && seg[5] == "payment-qr" && r.method == "POST") return createPaymentQr(r, *stored, viewer);
    if (seg.size() == 6 && seg[5] == "transfer" && r.method == "POST") return requestTransfer(r, *stored, viewer);
    // The rest of the path becomes one action text: "reject", "invitation/renew", or empty for the
    // debt itself.
    return debtWrite(r, *stored, seg.size() >= 6 ? seg.mid(5).join('/') : QByteArray(), viewer);
}

// Builds an offer to put `to` in the place of `gone`. The debt's fields are copied as they are
// now, with the balance's direction as `d` shows it, so later changes to the debt do not reach the
// offer. Nothing is stored here: the caller adds the result to the world.
DebtTransfer pendingTransferOf(const Debt& d, QString id, PublicUser requester, PublicUser gone, PublicUser to,
                               fw::Instant at) {
    DebtTransfer t;
    t.id = std::move(id);
    t.status = DebtTransferStatus::pending;
    t.requestedBy = std::move(requester);
    t.fromUser = std::move(gone);
    t.toUser = std::move(to);
    t.debt.id = d.id;
    t.debt.reference = d.reference;
    t.debt.title = d.title;
    t.debt.type = d.type;
    t.debt.currency = d.currency;
    t.debt.principal = d.principal;
    t.debt.balance.direction = d.balance.direction;
    t.debt.balance.remaining = d.balance.remaining;
    t.createdAt = at;
    return t;
}

// Gives the invitation a new code, link and text, and seven days from now to run. The debt must
// have an invitation, and its other party must already carry the right name, since the share text
// is made from it.
static void renewInvitationOf(Debt& d, int serial) {
    static const QString alphabet = QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZ23456789");
    QString six = QStringLiteral("RN");
    // Writes the serial in base 31, lowest digit first, with the alphabet's 31 signs as digits:
    // serial 1 gives "RNBAAA" and serial 32 "RNBBAA". Codes repeat only after 31^4 = 923521
    // serials.
    for (int n = serial, i = 0; i < 4; ++i, n /= 31) six += alphabet[n % 31];
    DebtInvitation& inv = *d.invitation;
    inv.state = InvitationState::pending;
    inv.code = QStringLiteral("KV-") + six;
    inv.url = QStringLiteral("https://kivora.example/c/") + *inv.code;
    const QString name = d.otherParty.name;
    inv.shareText = QStringLiteral("%1, I wrote down our debt on Kivora. See it here: %2").arg(name, *inv.url);
    // Runs on the app's clock, so a test that moves that clock can let the link expire.
    inv.expiresAt = fw::Instant::fromMillis(AppClock::now().millis() + 7LL * 86'400'000);
    inv.isExpired = false;
    // With the state back to pending, a claim time left from the old link would contradict it.
    inv.claimedAt.reset();
}

// The invitation's own writes: renew, link, reject-claim and the label. The success message, a null text for no
// such write, or "!" and a refusal's message.
QString DebtWriteRoutes::invitationWrite(Debt& d, const QByteArray& action, const QByteArray& m,
                                         const std::optional<nlohmann::ordered_json>& body) {
    // The caller has checked that there is an invitation. `d` is a working copy which the caller
    // stores only when no refusal comes back, while relink changes the world's invitation list at
    // once, so a refusal has to be returned before relink is called.
    DebtInvitation& inv = *d.invitation;
    if (action == "invitation" && m == "PATCH") {
        if (!body || !body->contains("label") || !(*body)["label"].is_string())
            return QStringLiteral("!A name is required.");
        const QString label = QString::fromStdString((*body)["label"].get<std::string>()).trimmed();
        if (label.isEmpty()) return QStringLiteral("!A name is required.");
        inv.label = label;
        if (d.otherParty.isInvited) d.otherParty.name = label;
        return QStringLiteral("Name changed.");
    }
    // A new link replaces the old one: only the new code can be claimed.
    const auto relink = [&] {
        // Comes first, because the loop below copies the new code into the world's list.
        // Overwriting the old code there is what ends the old link.
        renewInvitationOf(d, ++renewals_);
        bool known = false;
        for (auto& i : world_.invitations)
            if (i.debtId == d.id) {
                i.code = *inv.code;
                i.claimed = false;
                known = true;
            }
        // A debt whose invitation was not in the list yet gets a line of its own, so its new code
        // can be found as well.
        if (!known) world_.invitations.append({*inv.code, DemoWorld::kShilan, d.id});
    };
    if (action == "invitation/renew" && m == "POST") {
        relink();
        return QStringLiteral("A new link is ready.");
    }
    if (action == "invitation/link" && m == "POST") {
        if (!body || !body->contains("friend_id") || !(*body)["friend_id"].is_number_integer())
            return QStringLiteral("!Choose a friend.");
        const qint64 friendId = (*body)["friend_id"].get<qint64>();
        // Taken before the friend replaces the other party; one line later the name to fall back
        // on would already be the friend's.
        inv.previousLabel = inv.label.value_or(d.otherParty.name);
        d.otherParty = world_.person(friendId);
        d.awaitingJoin = false;
        inv.state = InvitationState::linked;
        return QStringLiteral("The debt now waits for %1.").arg(d.otherParty.name);
    }
    if (action == "invitation/reject-claim" && m == "POST") {
        // There is someone to turn away only after a claim; in the other states the write is
        // refused and nothing changes.
        if (inv.state != InvitationState::claimed) return QStringLiteral("!Nobody joined through this link.");
        const QString label = inv.label.value_or(QStringLiteral("Invited person"));
        PublicUser invited;
        invited.name = label;
        invited.isInvited = true;
        // The invited person is put back before relink, whose share text greets the other party by
        // name; the other way round, the new text would name the person just turned away.
        d.otherParty = invited;
        d.awaitingJoin = true;
        relink();
        return QStringLiteral("They won't see this debt anymore. Send the new link to the right person.");
    }
    // A null text, which the caller tells apart from an empty one with isNull.
    return QString();
}

std::optional<Answer> DebtWriteRoutes::debtWrite(const RecordedRequest& r, StoredDebt& stored, const QByteArray& action,
                                                 qint64 viewer) {
    // The branches below change `d`, a parsed copy, and the shared end raises the version and
    // writes it back through `record`, which refers to the stored debt. Branches with an answer of
    // their own (remind, invitation) return before that. An action not named here, "accept" among
    // them, gives an empty result.
    const auto body = r.json();
    json& record = stored.record;
    // Changed as stored: what belongs to one party is the asking party's side of it.
    const bool storedSide = viewer == stored.side;
    Debt d = Debt::fromJson(JsonReader(record));
    const QByteArray& m = r.method;
    bool known = true;
    if (action.isEmpty() && m == "PATCH") {
        // A key that is not in the body leaves its field alone. For the note, a value that is not
        // text, such as null, clears it.
        if (body && body->contains("title")) d.title = QString::fromStdString((*body)["title"].get<std::string>());
        if (body && body->contains("note"))
            d.note = (*body)["note"].is_string()
                         ? std::optional(QString::fromStdString((*body)["note"].get<std::string>()))
                         : std::nullopt;
        // A debt nobody accepted yet takes every field of the wizard's body.
        if (body && d.status == DebtStatus::pending) {
            const auto text = [&](const char* key) {
                return (*body)[key].is_string() ? QString::fromStdString((*body)[key].get<std::string>()) : QString();
            };
            // The currency goes first, because the amounts after it are parsed in d.currency.
            if (body->contains("currency")) d.currency = Currency::fromCode(text("currency"));
            const auto money = [&](const char* key) {
                return Money(AmountInput::parse(text(key), d.currency).value_or(0), d.currency);
            };
            if (body->contains("amount")) d.principal = money("amount");
            // Read after "amount", so "total" wins when a body has both.
            if (body->contains("total")) d.principal = money("total");
            if (body->contains("down_payment")) d.downPayment = money("down_payment");
            if (body->contains("due_date")) d.dueDate = QDate::fromString(text("due_date"), Qt::ISODate);
            if (d.principal) d.balance.pendingOut = *d.principal;
            // The amounts keep their numbers and only take on the debt's currency; nothing is
            // converted. Without this, a pending debt moved to another currency would hold a
            // balance in the old one.
            d.balance.remaining = Money(d.balance.remaining.amount, d.currency);
            d.balance.totalRepaid = Money(d.balance.totalRepaid.amount, d.currency);
            d.balance.pendingIn = Money(d.balance.pendingIn.amount, d.currency);
            d.balance.totalLent = Money(d.balance.totalLent.amount, d.currency);
        }
    } else if (action.isEmpty() && m == "DELETE") {
        // The debt stays in the world with a deleted status instead of being removed, so it can
        // still be found and rendered afterwards.
        d.status = DebtStatus::deleted;
        d.deletedAt = at("2026-02-20T09:00:00Z");
    } else if (action == "reject" && m == "POST") {
        d.status = DebtStatus::rejected;
        world_.notifications.append(
            {DemoWorld::otherOf(stored, viewer), QStringLiteral("debt_rejected"), d.id, viewer});
    } else if (action == "cancel" && m == "POST") {
        d.status = DebtStatus::cancelled;
    } else if (action == "remind" && m == "POST") {
        // The permission is read from the debt as the viewer sees it, because the stored record
        // holds the other side's permissions when the viewer is not the stored side.
        const Debt shown = world_.debtFor(stored, viewer);
        if (!shown.permissions || !shown.permissions->canRemind)
            return refusal(403, "FORBIDDEN", "You cannot remind anyone of this debt.");
        // One reminder a day from each party: the next waits, and the debt says until when.
        const qint64 now = AppClock::now().millis();
        if (const auto wait = stored.remindWaits.find(viewer);
            wait != stored.remindWaits.end() && wait->millis() > now) {
            Answer early = refusal(429, "TOO_MANY_REQUESTS", "You reminded them recently.");
            // Whole seconds, rounded up so that the client does not come back too early: 1500 ms
            // left gives 2, and 1 ms left still gives 1.
            early.headers.append(
                qMakePair(QByteArray("Retry-After"), QByteArray::number((wait->millis() - now + 999) / 1000)));
            return early;
        }
        // The wait is kept per viewer, so one party's reminder does not hold back the other's. It
        // lives beside the record and the branch returns here, so the debt's version stays as it
        // was.
        stored.remindWaits.insert(viewer, fw::Instant::fromMillis(now + 24 * 3'600'000));
        world_.notifications.append(
            {DemoWorld::otherOf(stored, viewer), QStringLiteral("debt_reminder"), shown.id, viewer});
        return Answer::envelope(world_.debtFor(stored, viewer).toJson(), {{"message", "Reminder sent."}});
    } else if (action == "archive") {
        if (m == "POST") d.archivedAt = at("2026-02-20T09:00:00Z");
        else if (m == "DELETE") d.archivedAt.reset();
        else known = false;
    } else if (action == "auto-accept" && m == "PUT") {
        // Each party has a switch of its own, named from the stored side: that side sets `mine`,
        // the other sets `theirs`. A missing body or "enabled" key turns it off.
        AutoAccept a = d.autoAccept.value_or(AutoAccept{});
        (storedSide ? a.mine : a.theirs) = body && body->value("enabled", false);
        d.autoAccept = a;
    } else if (action == "promise") {
        if (m == "PUT") {
            DebtPromise p;
            p.date = QDate::fromString(
                QString::fromStdString(body ? body->value("date", std::string()) : std::string()), Qt::ISODate);
            if (body && body->contains("amount")) p.amount = Money(minorOf(*body, "amount", d.currency), d.currency);
            if (body && body->contains("note")) p.note = QString::fromStdString((*body)["note"].get<std::string>());
            // Said from the stored side: a promise made by the other party is stored as not "by
            // me", and debtFor renders it for whoever asks.
            p.byMe = storedSide;
            d.promise = p;
        } else if (m == "DELETE") {
            d.promise.reset();
        } else {
            known = false;
        }
    } else if (action == "transfer" && m == "DELETE") {
        // The offer stands in two places, the world's list and the debt. The one in the list is
        // found by the debt's copy of its id, so it has to be marked before that copy is dropped.
        if (d.transfer) {
            for (auto& t : world_.transfers)
                if (t["id"] == d.transfer->id.toStdString()) t["status"] = "cancelled";
        }
        d.transfer.reset();
    } else if (action.startsWith("invitation")) {
        // invitationWrite uses the invitation without looking, so this check has to stay ahead of
        // it.
        if (!d.invitation) return refusal(409, "NOT_INVITED", "This debt has no invitation.");
        if (!storedSide) return refusal(403, "FORBIDDEN", "Only the debt's creator handles its invitation.");
        const QString message = invitationWrite(d, action, m, body);
        // Stores and answers on its own because each invitation write has its own message. A null
        // message means no such write, and a refusal returns before `d` is stored.
        if (message.isNull()) return std::nullopt;
        if (message.startsWith(u'!')) return refusal(422, "VALIDATION_ERROR", message.mid(1).toUtf8().constData());
        d.version += 1;
        record = d.toJson();
        return Answer::envelope(world_.debtFor(stored, viewer).toJson(), {{"message", message.toStdString()}});
    } else {
        known = false;
    }
    if (!known) return std::nullopt;
    // The record still holds the version from before this write, which is what the body has to
    // match; after the lines below, every body with a version would look stale.
    if (stale(body, record)) return refusal(409, "STALE_VERSION", "This debt was changed meanwhile.");
    d.version += 1;
    record = d.toJson();
    // Rendered again from what was just stored, so the answer carries the new version and the
    // viewer's side.
    return Answer::envelope(world_.debtFor(stored, viewer).toJson(), {{"message", "Done."}});
}

std::optional<Answer> DebtWriteRoutes::entryWrite(const RecordedRequest& r, StoredDebt& debt, json& record,
                                                  const QByteArray& action, qint64 viewer) {
    // Unlike debtWrite, this compares the version before anything is changed. After a change the
    // entry is stored, the debt's balance is worked out again and the debt's own version goes up
    // too.
    const auto body = r.json();
    Entry e = Entry::fromJson(JsonReader(record));
    const Currency currency = e.amount.currency;
    // Who made the entry: the stored side when it reads as its own.
    const qint64 maker = e.createdByMe ? debt.side : DemoWorld::otherOf(debt, debt.side);
    const bool mine = maker == viewer;
    if (stale(body, record)) return refusal(409, "STALE_VERSION", "This entry was changed meanwhile.");
    if (action.isEmpty() && r.method == "PATCH") {
        if (!mine || e.status != EntryStatus::pending)
            return refusal(409, "ENTRY_NOT_PENDING", "This entry is not waiting any more.");
        // Directions are stored as the stored side sees them, so the words of a maker on the other
        // side have to be turned round.
        const bool flipped = viewer != debt.side;
        if (body && body->contains("note"))
            e.note = (*body)["note"].is_string()
                         ? std::optional(QString::fromStdString((*body)["note"].get<std::string>()))
                         : std::nullopt;
        if (body && body->contains("amount")) e.amount = Money(minorOf(*body, "amount", currency), currency);
        if (body && body->contains("discount")) {
            // A discount of 0, or one that cannot be read, removes the discount instead of storing
            // a zero.
            const qint64 discount = minorOf(*body, "discount", currency);
            e.discountAmount = discount > 0 ? std::optional(Money(discount, currency)) : std::nullopt;
        }
        if (body && body->contains("occurred_at") && (*body)["occurred_at"].is_string())
            e.occurredAt =
                QDate::fromString(QString::fromStdString((*body)["occurred_at"].get<std::string>()), Qt::ISODate);
        if (body && body->contains("direction") && (*body)["direction"].is_string()) {
            // The maker's own words: "i_gave" is money going out from them.
            const bool out = (*body)["direction"] == "i_gave";
            // Equal to turning `out` round when `flipped` is set: "i_gave" from the stored side is
            // outgoing, while "i_gave" from the other party is money coming in for the stored
            // side. Any other word counts as money received by the maker.
            e.direction = out != flipped ? MoneyFlow::outgoing : MoneyFlow::incoming;
        }
        if (body && body->contains("attachment_ids") && (*body)["attachment_ids"].is_array()) {
            // The body's list replaces the old one in the body's order, so a photo it leaves out
            // is dropped from the entry.
            QList<Attachment> kept;
            for (const auto& id : (*body)["attachment_ids"]) {
                if (!id.is_string()) continue;
                const QString wanted = QString::fromStdString(id.get<std::string>());
                Attachment a;
                for (const Attachment& old : e.attachments)
                    if (old.id == wanted) a = old;
                // An id the entry did not have yet becomes a new attachment with addresses made
                // from the id, tied to this entry; an id it had keeps its attachment as it was.
                if (a.id.isEmpty()) {
                    a.id = wanted;
                    a.url = QStringLiteral("https://files.example.invalid/") + wanted;
                    a.thumbnailUrl = QStringLiteral("https://files.example.invalid/thumb/") + wanted;
                    signUploadedPhoto(a);
                    a.entryId = e.id;
                }
                kept.append(a);
            }
            e.attachments = kept;
        }
    } else if ((action == "confirm" || action == "reject") && r.method == "POST") {
        // Checked before who is asking, so an entry that was already answered gives 409 to its
        // maker as well, and 403 is left for entries still waiting.
        if (e.status != EntryStatus::pending)
            return refusal(409, "ENTRY_NOT_PENDING", "This entry is not waiting any more.");
        if (mine) return refusal(403, "FORBIDDEN", "Only the other party answers this entry.");
        e.status = action == "confirm" ? EntryStatus::confirmed : EntryStatus::rejected;
        if (action == "reject" && body && body->contains("reason") && (*body)["reason"].is_string())
            e.rejectReason = QString::fromStdString((*body)["reason"].get<std::string>());
    } else if (action == "withdraw" && r.method == "POST") {
        if (e.status != EntryStatus::pending)
            return refusal(409, "ENTRY_NOT_PENDING", "This entry is not waiting any more.");
        if (!mine) return refusal(403, "FORBIDDEN", "Only the other party answers this entry.");
        e.status = EntryStatus::withdrawn;
    } else {
        return std::nullopt;
    }
    e.version += 1;
    // The entry has to be stored before the balance is worked out, since recomputeBalance is
    // handed only the debt and would otherwise count the entry's old status or amount.
    record = e.toJson();
    recomputeBalance(debt);
    // An entry write changes the debt as well, so a client that still holds the debt's earlier
    // version is refused when it next sends it.
    debt.record["version"] = debt.record["version"].get<qint64>() + 1;
    // Only an answer is announced, to the other party; an edit or a withdrawal adds no
    // notification.
    if (action == "confirm" || action == "reject")
        world_.notifications.append(
            {DemoWorld::otherOf(debt, viewer),
             action == "confirm" ? QStringLiteral("entry_confirmed") : QStringLiteral("entry_rejected"),
             QString::fromStdString(debt.record.value("id", std::string())), viewer, e.id});
    const char* message = action == "confirm" && e.kind == EntryKind::payment ? "Payment accepted." : "Done.";
    return Answer::envelope(world_.entryFor(debt, record, viewer).toJson(), {{"message", message}});
}

std::optional<Answer> DebtWriteRoutes::changeRequests(const RecordedRequest& r, const QList<QByteArray>& seg,
                                                      qint64 viewer) {
    if (seg.size() == 4 && r.method == "GET") {
        const QString direction = queryValue(r, QStringLiteral("direction"));
        json matching = json::array();
        for (const auto& stored : world_.changes) {
            if (!world_.seesChange(stored, viewer)) continue;
            // Rendered before the filters, because "requested_by_me" depends on who asks: the same
            // request is outgoing for one party and incoming for the other.
            const json c = world_.changeFor(stored, viewer);
            const bool mine = c["requested_by_me"].get<bool>();
            // Without a direction both kinds pass. Any value other than "outgoing" is read as
            // incoming, so it keeps the requests the viewer did not make.
            if ((direction.isEmpty() || (direction == u"outgoing") == mine) && changeListed(c, r))
                matching.push_back(c);
        }
        return pageOf(matching, r, 20);
    }
    if (seg.size() < 5) return std::nullopt;
    // Points into the world's list, so the status and times set below are written to the stored
    // request itself.
    json* found = nullptr;
    for (auto& c : world_.changes)
        if (c["id"] == QUrl::fromPercentEncoding(seg[4]).toStdString() && world_.seesChange(c, viewer)) found = &c;
    if (!found) return notFound("No such change request.");
    if (seg.size() == 5 && r.method == "GET") return Answer::envelope(world_.changeFor(*found, viewer));
    if (seg.size() != 6 || r.method != "POST") return std::nullopt;
    // A request ends once: accepted, rejected, cancelled or failed, it takes no second answer.
    if ((*found)["status"] != "pending") return refusal(409, "CHANGE_NOT_PENDING", "This request was answered.");
    const auto body = r.json();
    const bool mine = (*found)["requested_by"].value("id", qint64(0)) == viewer;
    // Two rules in one comparison: the requester may do nothing but cancel, and the other party
    // may do anything but cancel. A requester's "accept" gives true against false and is refused.
    if (mine != (seg[5] == "cancel")) return refusal(403, "FORBIDDEN", "Only the other party answers this request.");
    if (seg[5] == "accept") {
        // Compared with the version the request was made for, not with the debt's present one.
        // Here the version is required: a body without it is refused, where the other writes let
        // it through.
        if (!body || !body->contains("version") || (*body)["version"] != (*found)["target_version"])
            return refusal(409, "STALE_VERSION", "The debt was changed meanwhile.");
        // A failure set beforehand is used for one accept: the exchange takes it out and
        // applyChange is not run, so the debt is not touched. The accept of the next pending
        // request is applied as usual.
        const auto failure = failNextApply ? std::exchange(failNextApply, std::nullopt) : applyChange(world_, *found);
        if (failure) {
            // The request stays told: failed, with the code of what stopped it.
            (*found)["status"] = "failed";
            (*found)["failure_code"] = failure->toStdString();
            (*found)["responded_at"] = "2026-02-20T09:00:00.000000Z";
            (*found)["permissions"] = {{"can_accept", false}, {"can_reject", false}, {"can_cancel", false}};
            return refusal(422, "CHANGE_REQUEST_FAILED", "The change could not be applied.");
        }
        (*found)["status"] = "accepted";
    } else if (seg[5] == "reject") {
        (*found)["status"] = "rejected";
        // Copied as it came, without a check of its type.
        if (body && body->contains("reason")) (*found)["reject_reason"] = (*body)["reason"];
    } else if (seg[5] == "cancel") {
        (*found)["status"] = "cancelled";
    } else {
        return std::nullopt;
    }
    (*found)["responded_at"] = AppClock::now().toIsoUtc().toStdString();
    (*found)["permissions"] = {{"can_accept", false}, {"can_reject", false}, {"can_cancel", false}};
    // The requester hears of an answer; their own cancel needs no notification.
    if (seg[5] != "cancel")
        world_.notifications.append(
            {(*found)["requested_by"].value("id", qint64(0)),
             seg[5] == "accept" ? QStringLiteral("change_accepted") : QStringLiteral("change_rejected"),
             QString::fromStdString((*found)["debt"].value("id", std::string())), viewer});
    return Answer::envelope(world_.changeFor(*found, viewer), {{"message", "Done."}});
}

std::optional<Answer> DebtWriteRoutes::transfers(const RecordedRequest& r, const QList<QByteArray>& seg,
                                                 qint64 viewer) {
    // There is no list of transfers here: a path without an id is not answered.
    if (seg.size() < 5) return std::nullopt;
    json* found = nullptr;
    for (auto& t : world_.transfers)
        if (t["id"] == QUrl::fromPercentEncoding(seg[4]).toStdString() && world_.seesTransfer(t, viewer)) found = &t;
    if (!found) return notFound("No such transfer.");
    json& transfer = *found;
    if (seg.size() == 5 && r.method == "GET") return Answer::envelope(world_.transferFor(transfer, viewer));
    if (seg.size() != 6 || r.method != "POST" || (seg[5] != "accept" && seg[5] != "reject")) return std::nullopt;
    // Seeing a transfer is not enough to answer it. The requester can read it with GET above, but
    // only the person it is offered to can accept or reject.
    if (transfer["to_user"].value("id", qint64(0)) != viewer)
        return refusal(403, "FORBIDDEN", "Only the person the debt would go to answers this transfer.");
    if (transfer["status"] != "pending") return refusal(409, "TRANSFER_NOT_PENDING", "This transfer was answered.");
    const std::string debtId = transfer["debt"].value("id", std::string());
    // Looked up before the transfer is marked, so that a missing debt leaves the offer pending and
    // not half answered.
    StoredDebt* debt = world_.find(QString::fromStdString(debtId));
    if (!debt) return notFound("No such debt.");
    const qint64 requester = transfer["requested_by"].value("id", qint64(0));
    const bool accepting = seg[5] == "accept";
    transfer["status"] = accepting ? "accepted" : "rejected";
    transfer["responded_at"] = AppClock::now().toIsoUtc().toStdString();
    // Whatever else was offered for this debt is over once one offer is answered.
    for (auto& other : world_.transfers)
        if (&other != found && other["debt"].value("id", std::string()) == debtId && other["status"] == "pending")
            other["status"] = "cancelled";
    json& record = debt->record;
    // An accepted offer leaves the debt, since the new person now stands in it. A rejected one
    // stays on it with its status, so the debt still shows how the offer ended.
    if (accepting) {
        // The new person takes the deleted account's place beside the requester, with the debt's history.
        record["other_party"] = world_.userJson(viewer);
        record["awaiting_join"] = false;
        record.erase("transfer");
    } else if (record.contains("transfer") && record["transfer"].is_object()) {
        record["transfer"]["status"] = "rejected";
    }
    record["version"] = record["version"].get<qint64>() + 1;
    world_.notifications.append({requester,
                                 accepting ? QStringLiteral("transfer_accepted") : QStringLiteral("transfer_rejected"),
                                 QString::fromStdString(debtId), viewer});
    // Who declines gets only the transfer back, as they did not become a party to the debt. Who
    // accepts gets the debt, which can be rendered for them because the record above already names
    // them.
    if (!accepting) return Answer::envelope(world_.transferFor(transfer, viewer), {{"message", "Transfer declined."}});
    return Answer::envelope(world_.debtFor(*debt, viewer).toJson(), {{"message", "Transfer accepted."}});
}

// Serves a debt's statement.pdf and an entry's receipt, as JSON or as a PDF. It reads seg[5]
// without a check, so callers must pass a path of six parts, as both calls in handle do.
std::optional<Answer> DebtWriteRoutes::receipts(const RecordedRequest& r, const QList<QByteArray>& seg, qint64 viewer) {
    if (r.method != "GET") return std::nullopt;
    // A prepared refusal is for PDF paths: reading a receipt as JSON does not use it up.
    if (nextPdfRefusal_ && seg[5].endsWith(".pdf")) {
        // Copied out by value, because the reset on the next line would leave references to the
        // pair dangling.
        const auto [code, retryAfter] = *nextPdfRefusal_;
        nextPdfRefusal_.reset();
        // The header says PDF while the body is a web page, for trying out a client that looks at
        // the bytes and not just at the content type.
        if (code == u"NOT_PDF") {
            Answer a;
            a.headers = {{"Content-Type", "application/pdf"}};
            a.body = "<html><body>Service busy</body></html>";
            return a;
        }
        if (code == u"TOO_MANY_REQUESTS") {
            Answer limited = refusal(429, "TOO_MANY_REQUESTS", "Too many downloads. Try again later.");
            // The wait is optional, so a limit without a Retry-After header can be played too.
            if (retryAfter)
                limited.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray::number(*retryAfter)));
            return limited;
        }
        // Any other prepared code comes out as a plain 404.
        return notFound("No such file.");
    }
    const QString lang = queryValue(r, QStringLiteral("lang"));
    if (seg[3] == "debts") {
        const QString id = QUrl::fromPercentEncoding(seg[4]);
        const StoredDebt* stored = world_.find(id);
        if (!stored || !world_.sees(*stored, viewer)) return notFound("No such debt.");
        const json* debt = &stored->record;
        // Counts the documents really made; prepared refusals and missing debts return before it.
        ++pdfsServed_;
        Answer a;
        a.headers = {{"Content-Type", "application/pdf"}};
        a.body =
            demoPdf({QStringLiteral("Statement ") + QString::fromStdString((*debt)["reference"].get<std::string>()),
                     QStringLiteral("Language: ") + lang});
        return a;
    }
    StoredDebt* owner = nullptr;
    const json* entry = world_.entry(QUrl::fromPercentEncoding(seg[4]), &owner);
    // A receipt stands for an entry both sides agree on, so a waiting, rejected or withdrawn one
    // is answered as if there were none.
    if (!entry || !world_.sees(*owner, viewer) || (*entry)["status"] != "confirmed")
        return notFound("No receipt for this entry.");
    const Entry e = world_.entryFor(*owner, *entry, viewer);
    const Debt d = world_.debtFor(*owner, viewer);
    const PublicUser me = world_.person(viewer);
    // Built from the debt's reference without its "KV-" and the last part of the entry's id:
    // reference "KV-N007" and an id ending in "_4" give "RC-N007-4". The number is the same at
    // each read and for both parties.
    const QString number = QStringLiteral("RC-") + d.reference.mid(3) + u'-' + e.id.section(u'_', -1);
    if (seg[5] == "receipt.pdf") {
        ++pdfsServed_;
        Answer a;
        a.headers = {{"Content-Type", "application/pdf"}};
        a.body = demoPdf({QStringLiteral("Receipt ") + number,
                          QStringLiteral("Format: ") + queryValue(r, QStringLiteral("format")),
                          QStringLiteral("Language: ") + lang});
        return a;
    }
    Receipt receipt;
    receipt.receiptNumber = number;
    receipt.debt.id = d.id;
    receipt.debt.reference = d.reference;
    receipt.debt.title = d.title;
    receipt.debt.type = d.type;
    receipt.debt.currency = d.currency;
    receipt.entryId = e.id;
    // Roles are those of the viewer, so the two parties reach the same result from opposite sides:
    // the borrower is the payer and the lender the receiver, whoever asks.
    const bool iLent = d.myRole == DebtRole::lender;
    receipt.payer = iLent ? d.otherParty : me;
    receipt.receiver = iLent ? me : d.otherParty;
    receipt.amount = e.amount;
    receipt.occurredAt = e.occurredAt;
    // The world keeps no answer time: the entry counts from its last recording.
    receipt.confirmedAt = e.amendedAt && *e.amendedAt > e.createdAt ? *e.amendedAt : e.createdAt;
    receipt.remainingAfter.amount = d.balance.remaining;
    receipt.remainingAfter.direction = d.balance.remaining.amount == 0 ? RemainingDirection::settledUp
                                       : iLent                         ? RemainingDirection::payerOwes
                                                                       : RemainingDirection::receiverOwes;
    // The debt's link, which the app's scanner opens.
    receipt.qrPayload = QStringLiteral("kivora://d/") + debtLinkToken(d.id);
    receipt.generatedAt = AppClock::now();
    return Answer::envelope(receipt.toJson());
}

}  // namespace fake_api
