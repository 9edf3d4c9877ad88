/*
 * Answers the debt resources of the fake API from a DemoWorld and fills that world with demo data.
 * The DebtRoutes constructors seed the world; handle() then picks a route from the path, finds the
 * StoredDebt and renders it for the viewer. Each debt is stored once, as JSON seen from its
 * `side`, so code that writes to it has to write that side's view. createdDebtRecord and
 * createdEntryRecord only build records from a request body; added() and addedEntry() put them
 * into the world.
 */
#include "tests/support/fake_api/debt_routes.h"

#include "app/core/records/debt_models.h"
#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/ledger.h"
#include "tests/support/fake_api/media_routes.h"
#include "tests/support/fake_api/report_routes.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QCryptographicHash>
#include <QUrlQuery>
#include <functional>
#include <vector>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

// For literals in this code only: the parse result is dereferenced unchecked, so the text has to
// be a valid ISO time.
fw::Instant at(const char* iso) { return *fw::Instant::parseIso(QString::fromLatin1(iso)); }

// Stands in when a caller of the record builders passes no world. Built on first use and kept for
// the whole run.
const DemoWorld& defaultWorld() {
    static const DemoWorld world;
    return world;
}

// One demo debt as Shilan sees it. The text members are borrowed pointers, so whatever they point
// to has to outlive the makeDebt call.
struct Seed {
    const char* id;
    const char* reference;
    DebtType type;
    Currency currency;
    const char* title;
    DebtStatus status;
    qint64 principal;  // minor units
    qint64 repaid;
    DebtRole role;
    qint64 friendId;
    const char* friendName;
    const char* created;
};

// Derives the balance from principal and repaid: 750000 lent with 250000 repaid leaves 500000, and
// as the lender's view that reads as "they owe me". Callers adjust the result before turning it
// into JSON.
Debt makeDebt(const DemoWorld& world, const Seed& s) {
    Debt d;
    d.id = QString::fromLatin1(s.id);
    d.reference = QString::fromLatin1(s.reference);
    d.type = s.type;
    d.currency = s.currency;
    d.title = QString::fromUtf8(s.title);
    d.status = s.status;
    d.version = 1;
    // An open account has no principal of its own; its seeded figure shows only in the balance, as
    // the total lent.
    if (s.type != DebtType::open) d.principal = Money(s.principal, s.currency);
    if (s.type == DebtType::oneTime) d.dueDate = QDate(2026, 3, 1);
    d.myRole = s.role;
    // The lender is taken to have written the debt down. A seed made by the borrower has to be
    // corrected by the caller.
    d.createdByMe = s.role == DebtRole::lender;
    // A person the world knows is taken from there, so the name matches the rest of the demo; the
    // seed's own name is used only for an unknown id.
    d.otherParty = world.knows(s.friendId) ? world.person(s.friendId) : demoPerson(s.friendId, s.friendName);
    const qint64 remaining = s.principal - s.repaid;
    d.balance.remaining = Money(remaining, s.currency);
    d.balance.totalLent = Money(s.principal, s.currency);
    d.balance.totalRepaid = Money(s.repaid, s.currency);
    d.balance.pendingIn = Money(0, s.currency);
    d.balance.pendingOut = Money(0, s.currency);
    // Only an active debt with something left has a direction. A pending one reads as settled up
    // even though its remaining amount is set.
    d.balance.direction = remaining == 0 || s.status != DebtStatus::active ? BalanceDirection::settledUp
                          : s.role == DebtRole::lender                     ? BalanceDirection::theyOweMe
                                                                           : BalanceDirection::iOweThem;
    d.createdAt = at(s.created);
    if (s.status == DebtStatus::active || s.status == DebtStatus::settled) d.acceptedAt = at(s.created);
    if (s.status == DebtStatus::settled) d.settledAt = at("2026-02-10T10:00:00Z");
    if (s.status == DebtStatus::deleted) d.deletedAt = at("2026-02-12T10:00:00Z");
    return d;
}

// `d` has to be in the view of `me`, because its role decides who pays whom. The id is the debt's
// id plus the number, such as "dbt_demo_1_e1", so a number may be used once per debt. Number 1 as
// a charge is marked as the principal.
Entry makeEntry(const PublicUser& me, const Debt& d, int seq, EntryKind kind, qint64 amount, QDate day) {
    Entry e;
    e.id = d.id + QStringLiteral("_e%1").arg(seq);
    e.kind = kind;
    e.isPrincipal = kind == EntryKind::charge && seq == 1;
    e.status = EntryStatus::confirmed;
    e.version = 1;
    e.amount = Money(amount, d.currency);
    // The comparison below covers four cases: a lender's charge and a borrower's payment both go
    // out (true == true, false == false), while a lender's payment and a borrower's charge come
    // in.
    const bool lender = d.myRole == DebtRole::lender;
    // A charge moves money from the lender to the borrower; a payment back.
    const bool fromMe = (kind == EntryKind::charge) == lender;
    e.direction = fromMe ? MoneyFlow::outgoing : MoneyFlow::incoming;
    e.fromUser = fromMe ? me : d.otherParty;
    e.toUser = fromMe ? d.otherParty : me;
    e.createdByMe = lender;
    e.occurredAt = day;
    e.createdAt = d.createdAt;
    return e;
}

// The fallback's type also selects the table of wire words. A missing, non-text or unknown word
// gives the fallback and no refusal.
template <typename E>
E wordOr(const json& body, const char* key, E fallback) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return fallback;
    for (const auto& pair : wireTable(fallback))
        if (it->get<std::string>() == pair.wire) return pair.value;
    return fallback;
}

// Null and other non-text values give the fallback as well, where value() would throw.
QString textOr(const json& body, const char* key, const char* fallback = "") {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                               : QString::fromUtf8(fallback);
}

// Amounts have to be decimal text; a JSON number is treated like a missing amount.
std::optional<Money> moneyOf(const json& body, const char* key, Currency currency) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    const auto minor = Money::parseMinor(QString::fromStdString(it->get<std::string>()), currency);
    return minor ? std::optional<Money>(Money(*minor, currency)) : std::nullopt;
}

// A body without an id list gives no photos, but each id in the list has to be text, since get
// throws on anything else. The size is the same for each photo, whatever was uploaded.
QList<Attachment> attachmentsOf(const PublicUser& me, const json& body, const std::optional<QString>& entryId) {
    QList<Attachment> out;
    const auto it = body.find("attachment_ids");
    if (it == body.end() || !it->is_array()) return out;
    for (const auto& id : *it) {
        Attachment a;
        a.id = QString::fromStdString(id.get<std::string>());
        a.url = QStringLiteral("https://files.example.invalid/") + a.id;
        a.thumbnailUrl = QStringLiteral("https://files.example.invalid/thumb/") + a.id;
        signUploadedPhoto(a);
        a.width = 1280;
        a.height = 960;
        a.uploadedBy = me;
        a.entryId = entryId;
        a.createdAt = AppClock::now();
        out.append(a);
    }
    return out;
}

// An "invitee_label" wins over a counterparty_id. The invited person has id 0 and the isInvited
// mark, which later makes the debt await joining. With neither key, person 101 is the other party.
PublicUser counterpartyOf(const DemoWorld& world, const json& body) {
    if (body.contains("invitee_label")) {
        PublicUser p;
        p.id = 0;
        p.name = textOr(body, "invitee_label", "Invited person");
        p.isInvited = true;
        return p;
    }
    const auto it = body.find("counterparty_id");
    return world.person(it != body.end() && it->is_number_integer() ? it->get<qint64>() : 101);
}

}  // namespace

QString createdDebtReference(const QString& id) {
    // Four upper-case letters/digits like the seeded "KV-1A01": the kind's initial ("debt_new_7": N), then the
    // number in base 36, so each kind's debts keep apart from each other and from the seeded ones.
    bool numbered = false;
    // "debt_new_7" gives number 7 and kind "new", so "KV-N007"; number 40 is "14" in base 36, so
    // "KV-N014". Three digits hold 0 to 46655. An id with a number but no kind gets the initial X.
    const qint64 number = id.section(u'_', -1).toLongLong(&numbered);
    if (numbered && number >= 0 && number < 36 * 36 * 36) {
        const QString kind = id.section(u'_', -2, -2);
        const QChar initial = kind.isEmpty() ? u'X' : kind.front().toUpper();
        return QStringLiteral("KV-") + initial + QString::number(number, 36).toUpper().rightJustified(3, u'0');
    }
    // Ids without a usable number get four digits from a hash instead. The fixed seed gives an id
    // the same reference each time, but two ids may share one.
    const quint32 h = qHash(id, 0) % (36u * 36u * 36u * 36u);
    return QStringLiteral("KV-") + QString::number(h, 36).toUpper().rightJustified(4, u'0');
}

// The record is the maker's view: the maker is the lender, the debt is pending and the other party
// has yet to accept. Odd or missing fields fall back to defaults and are not refused, so checks
// belong in the caller. `maker` is used only as the uploader of the photos.
json createdDebtRecord(const json& body, const QString& id, const DemoWorld* world, qint64 maker) {
    const DemoWorld& w = world ? *world : defaultWorld();
    Debt d;
    d.id = id;
    d.reference = createdDebtReference(id);
    d.type = wordOr(body, "type", DebtType::oneTime);
    d.currency = Currency::iqd;
    if (const QString code = textOr(body, "currency"); code == u"USD") d.currency = Currency::usd;
    d.title = textOr(body, "title");
    if (body.contains("note")) d.note = textOr(body, "note");
    d.version = 1;
    d.otherParty = counterpartyOf(w, body);
    d.awaitingJoin = d.otherParty.isInvited;
    d.status = DebtStatus::pending;
    d.myRole = DebtRole::lender;
    d.createdByMe = true;
    // An installment plan sends its sum as "total", the other kinds as "amount". For an open
    // account a given amount appears only as pending money, as no principal is set for it.
    const std::optional<Money> amount =
        d.type == DebtType::installment ? moneyOf(body, "total", d.currency) : moneyOf(body, "amount", d.currency);
    if (d.type != DebtType::open) d.principal = amount.value_or(Money(0, d.currency));
    if (d.type == DebtType::installment) d.downPayment = moneyOf(body, "down_payment", d.currency);
    if (const QString due = textOr(body, "due_date"); !due.isEmpty()) d.dueDate = QDate::fromString(due, Qt::ISODate);
    if (d.dueDate && d.dueDate->isValid()) d.nextDueDate = d.dueDate;
    const Money zero(0, d.currency);
    // Nothing is owed before acceptance. A debt of 150000 starts with 150000 pending out and zero
    // lent or remaining; the accept route moves the sum over.
    d.balance.direction = BalanceDirection::settledUp;
    d.balance.remaining = d.balance.totalRepaid = d.balance.pendingIn = zero;
    d.balance.pendingOut = amount.value_or(zero);
    d.balance.totalLent = zero;
    DebtPermissions can;
    // Someone who has not joined cannot be reminded, so the maker gets sharing, relabelling,
    // linking and deleting instead of the reminder. Cancelling is open in both cases.
    can.canCancel = true;
    can.canRemind = !d.awaitingJoin;
    can.canShareInvite = can.canEditLabel = can.canLinkToFriend = can.canDelete = d.awaitingJoin;
    d.permissions = can;
    d.attachments = attachmentsOf(w.person(maker), body, std::nullopt);
    d.createdAt = AppClock::now();
    return d.toJson();
}

// `debt`, when given, should be as the maker sees it: its role sets the direction of the entry,
// and addedEntry() turns the result around when the maker is not the stored side.
json createdEntryRecord(const json& body, const QString& id, const QString& debtId, const json* debt,
                        const DemoWorld* world, qint64 maker) {
    const DemoWorld& w = world ? *world : defaultWorld();
    Debt d;
    d.id = debtId;
    d.currency = Currency::iqd;
    d.myRole = DebtRole::lender;
    d.otherParty = w.person(101);
    if (debt) {
        // A record that cannot be parsed throws before the assignment, so the defaults set above
        // stay in place.
        try {
            d = Debt::fromJson(JsonReader(*debt));
        } catch (...) {}
    }
    if (const QString code = textOr(body, "currency"); code == u"USD") d.currency = Currency::usd;
    const EntryKind kind = wordOr(body, "kind", EntryKind::payment);
    const std::optional<Money> amount = moneyOf(body, "amount", d.currency);
    QDate day = QDate::fromString(textOr(body, "occurred_at"), Qt::ISODate);
    // A missing or unreadable day becomes today by the Baghdad calendar.
    if (!day.isValid()) day = baghdadToday();
    // Number 0 is only a filler, since the id is replaced right after. A missing or unreadable
    // amount counts as 0.
    Entry e = makeEntry(w.person(maker), d, 0, kind, amount ? amount->amount : 0, day);
    e.id = id;
    e.isPrincipal = false;
    // A new entry waits for the other party, and until then its maker may withdraw it.
    e.status = EntryStatus::pending;
    e.discountAmount = moneyOf(body, "discount", d.currency);
    if (body.contains("note")) e.note = textOr(body, "note");
    e.attachments = attachmentsOf(w.person(maker), body, id);
    e.permissions.canWithdraw = true;
    DebtRef ref;
    ref.id = d.id;
    ref.reference = d.reference;
    ref.title = d.title;
    ref.type = d.type;
    ref.currency = d.currency;
    e.debt = ref;
    e.createdAt = AppClock::now();
    return e.toJson();
}

// Makes a world of its own, for use without the other routes.
DebtRoutes::DebtRoutes() : DebtRoutes(std::make_unique<DemoWorld>(), nullptr) {}

// Works on a shared world, which has to outlive this object, as only a reference is kept. Its demo
// debts are added here too.
DebtRoutes::DebtRoutes(DemoWorld& world) : DebtRoutes(nullptr, &world) {}

// One of the two arguments has to be set. Members are initialised in the order they are declared,
// so own_ has to be declared before world_, or the reference would be taken from an empty pointer.
DebtRoutes::DebtRoutes(std::unique_ptr<DemoWorld> own, DemoWorld* world)
    : own_(std::move(own)), world_(world ? *world : *own_) {
    using T = DebtType;
    using S = DebtStatus;
    using R = DebtRole;
    static const Seed seeds[] = {
        {"dbt_demo_1", "KV-1A01", T::oneTime, Currency::iqd, "Car repair", S::active, 750000, 250000, R::lender, 101,
         "Aram Karim", "2026-01-05T09:00:00Z"},
        {"dbt_demo_2", "KV-1A02", T::installment, Currency::usd, "Laptop", S::active, 120000, 40000, R::borrower, 103,
         "Dilan Hassan", "2026-01-07T09:00:00Z"},
        {"dbt_demo_3", "KV-1A03", T::open, Currency::iqd, "Groceries tab", S::active, 185000, 60000, R::lender, 104,
         "Hawre Omar", "2026-01-09T09:00:00Z"},
        {"dbt_demo_4", "KV-1A04", T::oneTime, Currency::usd, "Concert tickets", S::pending, 9000, 0, R::borrower, 106,
         "Soran Mahmoud", "2026-02-01T09:00:00Z"},
        {"dbt_demo_5", "KV-1A05", T::installment, Currency::iqd, "Fridge", S::pending, 900000, 0, R::lender, 108,
         "Karwan Salih", "2026-02-02T09:00:00Z"},
        {"dbt_demo_6", "KV-1A06", T::oneTime, Currency::iqd, "Wedding gift share", S::settled, 100000, 100000,
         R::borrower, 109, "Zhino Rashid", "2025-11-20T09:00:00Z"},
        {"dbt_demo_7", "KV-1A07", T::open, Currency::usd, "Office lunches", S::settled, 6450, 6450, R::lender, 111,
         "Lana Faraj", "2025-12-01T09:00:00Z"},
        {"dbt_demo_8", "KV-1A08", T::oneTime, Currency::usd, "Phone screen", S::rejected, 4500, 0, R::lender, 112,
         "Hemin Jalal", "2026-01-15T09:00:00Z"},
        {"dbt_demo_9", "KV-1A09", T::installment, Currency::usd, "Course fees", S::cancelled, 30000, 0, R::borrower,
         113, "Sara Mustafa", "2026-01-18T09:00:00Z"},
        {"dbt_demo_10", "KV-1A10", T::oneTime, Currency::iqd, "Taxi money", S::deleted, 25000, 0, R::lender, 115,
         "Avan Hama", "2025-12-12T09:00:00Z"},
        {"dbt_demo_11", "KV-1A11", T::open, Currency::iqd, "Shop credit", S::active, 420000, 150000, R::borrower, 107,
         "Nasreen Ali", "2026-01-21T09:00:00Z"},
        {"dbt_demo_12", "KV-1A12", T::installment, Currency::iqd, "Generator share", S::active, 600000, 200000,
         R::lender, 101, "Aram Karim", "2026-01-25T09:00:00Z"},
        // Soran's open account waiting for Shilan (the accept sheet's switch starts on), and what Shilan
        // borrowed from Soran by her own record, waiting for him; she reminded him a few hours ago.
        {"dbt_demo_13", "KV-1A13", T::open, Currency::usd, "Print shop account", S::pending, 0, 0, R::borrower, 106,
         "Soran Mahmoud", "2026-02-18T09:00:00Z"},
        {"dbt_demo_14", "KV-1A14", T::oneTime, Currency::usd, "Book fair stall", S::pending, 15000, 0, R::borrower, 106,
         "Soran Mahmoud", "2026-02-16T09:00:00Z"},
    };
    // What the list's filters and sorts need beyond the seed: next due dates (two of them past), missed
    // installments, an archived debt and the debts that can take a payment by QR.
    const QDate today = baghdadToday();
    const PublicUser me = world_.person(DemoWorld::kShilan);
    for (const Seed& s : seeds) {
        Debt d = makeDebt(world_, s);
        const QString id = d.id;
        // Keeps the date and the flag in step: due(-1) means yesterday and overdue, due(3) three
        // days ahead and not. Days count from today, so the demo does not age.
        const auto due = [&](int days) {
            d.nextDueDate = today.addDays(days);
            d.isOverdue = days < 0;
        };
        if (id == u"dbt_demo_1") due(3);
        if (id == u"dbt_demo_2") {
            due(-1);
            d.hasMissedInstallments = true;
        }
        if (id == u"dbt_demo_3") due(-4);
        if (id == u"dbt_demo_11") due(20);
        if (id == u"dbt_demo_12") due(12);
        if (id == u"dbt_demo_7") d.archivedAt = at("2026-02-11T10:00:00Z");
        // The debt page's demo: a note and an extended due date, and a debt paid off two days ago (celebrated
        // on its first opening).
        if (id == u"dbt_demo_1") {
            d.note = QStringLiteral("For the garage on 60 Metre Street; the rest after the holiday.");
            // The same day as due(3) above, replacing makeDebt's fixed date. The original lies 11
            // days back, so the single extension moved it by 14 days.
            d.dueDate = today.addDays(3);
            d.originalDueDate = today.addDays(-11);
            d.extensionsCount = 1;
        }
        // Promises of both sides: Shilan's own on the laptop she pays off, Aram's on the car repair.
        if (id == u"dbt_demo_2") {
            DebtPromise p;
            p.date = today.addDays(5);
            p.amount = Money(20000, Currency::usd);
            p.note = QStringLiteral("After the salary");
            p.byMe = true;
            d.promise = p;
        }
        if (id == u"dbt_demo_1") {
            DebtPromise p;
            p.date = today.addDays(-2);
            p.state = PromiseState::passed;
            d.promise = p;
        }
        // Two days of 86,400,000 ms back from the app clock, in place of makeDebt's fixed date, so
        // that the debt stays recently settled.
        if (id == u"dbt_demo_6") d.settledAt = fw::Instant::fromMillis(AppClock::now().millis() - 2 * 86'400'000);
        // Shilan is the borrower here but made the record herself, which makeDebt would credit to
        // the lender.
        if (id == u"dbt_demo_14") d.createdByMe = true;
        if (id == u"dbt_demo_13") {
            AutoAccept a;
            a.startsOn = true;
            d.autoAccept = a;
        }
        // Depends on the final status and role, and has to come before toJson below: what is set
        // on `d` after that is not stored.
        d.canReceiveByQr = d.status == DebtStatus::active && d.myRole == DebtRole::lender;
        StoredDebt stored;
        stored.record = d.toJson();
        stored.side = DemoWorld::kShilan;
        // Until 20 hours from now on the app clock she has to wait before reminding again.
        if (id == u"dbt_demo_14")
            stored.remindWaits.insert(DemoWorld::kShilan,
                                      fw::Instant::fromMillis(AppClock::now().millis() + 20 * 3'600'000));
        // A pending debt has no entries, as its principal does not count yet. The others get
        // entries that match their balance: dbt_demo_1 has a charge of 750000 on 5 January and a
        // payment of 250000 twenty days later, leaving 500000.
        if (s.status != DebtStatus::pending) {
            const QDate start = QDate::fromString(QString::fromLatin1(s.created).left(10), Qt::ISODate);
            stored.entries.push_back(makeEntry(me, d, 1, EntryKind::charge, s.principal, start).toJson());
            if (s.repaid > 0)
                stored.entries.push_back(makeEntry(me, d, 2, EntryKind::payment, s.repaid, start.addDays(20)).toJson());
        }
        // The groceries tab carries the long ledger of many months.
        if (id == u"dbt_demo_3") seedLedgerDemo(world_, stored);
        world_.debts.append(std::move(stored));
    }
    seedReportDemo(world_);
    // The debts behind the invite codes, made by their inviters for someone who has not joined yet.
    const struct {
        const char* type;
        const char* title;
        const char* amount;
        const char* label;
    } invited[] = {{"one_time", "Fuel for the Duhok trip", "150000", "Brother-in-law"},
                   {"open", "Household goods", nullptr, "Neighbour"}};
    for (const WorldInvitation& i : world_.invitations) {
        // Chosen by the last character of the debt's id: "1" takes the first sample, anything else
        // the second.
        const auto& seed = invited[i.debtId.endsWith(u'1') ? 0 : 1];
        json body = {{"type", seed.type}, {"currency", "IQD"}, {"title", seed.title}, {"invitee_label", seed.label}};
        // The open sample has no amount, and a null char pointer must not be turned into a JSON
        // string, so the key is left out.
        if (seed.amount) body["amount"] = seed.amount;
        Debt d = Debt::fromJson(JsonReader(createdDebtRecord(body, i.debtId, &world_, i.inviter)));
        // Replaces the generated reference with a fixed one, "KV-2B01" for an id ending in 1.
        d.reference = QStringLiteral("KV-2B0") + i.debtId.right(1);
        DebtInvitation invitation;
        invitation.label = QString::fromUtf8(seed.label);
        invitation.code = i.code;
        d.invitation = invitation;
        d.createdAt = at("2026-02-14T09:00:00Z");
        StoredDebt stored;
        stored.record = d.toJson();
        stored.side = i.inviter;
        world_.debts.append(std::move(stored));
    }
    // The home's dues ahead and behind, the payments of the last six months and how many came on time.
    world_.dues = {{"dbt_demo_1", 250000, 3},  {"dbt_demo_2", 20000, 5},  {"dbt_demo_12", 100000, 12},
                   {"dbt_demo_11", 50000, 20}, {"dbt_demo_3", 30000, 26}, {"dbt_demo_3", 125000, -4},
                   {"dbt_demo_2", 20000, -1}};
    world_.flows = {{"dbt_demo_1", 5, 150000, 0},  {"dbt_demo_11", 5, 40000, 0},    {"dbt_demo_1", 4, 320000, 0},
                    {"dbt_demo_3", 4, 0, 10000},   {"dbt_demo_11", 4, 90000, 0},    {"dbt_demo_7", 4, 6450, 0},
                    {"dbt_demo_12", 3, 90000, 0},  {"dbt_demo_11", 3, 210000, 0},   {"dbt_demo_2", 3, 20000, 0},
                    {"dbt_demo_1", 2, 410000, 0},  {"dbt_demo_11", 2, 60000, 5000}, {"dbt_demo_2", 2, 20000, 0},
                    {"dbt_demo_12", 1, 275000, 0}, {"dbt_demo_11", 1, 150000, 0},   {"dbt_demo_1", 0, 250000, 0},
                    {"dbt_demo_3", 0, 0, 5000},    {"dbt_demo_11", 0, 50000, 0},    {"dbt_demo_2", 0, 20000, 0}};
    world_.onTime = {
        {"dbt_demo_1", 3, 4}, {"dbt_demo_12", 2, 2}, {"dbt_demo_3", 2, 3}, {"dbt_demo_11", 2, 3}, {"dbt_demo_2", 3, 4}};
}

// Rebuilt in shown_ on each call and limited to what Shilan sees. The reference shows the new
// content after the next call, so copy what has to last. Changing the debts themselves goes
// through mutableDebt().
const json& DebtRoutes::debts() {
    shown_ = json::array();
    for (const StoredDebt& d : world_.debts)
        if (world_.sees(d, DemoWorld::kShilan)) shown_.push_back(world_.debtFor(d, DemoWorld::kShilan).toJson());
    return shown_;
}

void DebtRoutes::added(const json& debt, qint64 maker) { world_.addDebt(debt, maker); }

// Takes the entry as its maker sees it. An unknown debt is passed over silently.
void DebtRoutes::addedEntry(const QString& debtId, const json& entry, qint64 maker) {
    StoredDebt* d = world_.find(debtId);
    if (!d) return;
    json stored = entry;
    // The borrower's payment is "out" to them and is stored as "in" on a debt kept from the
    // lender's side. Without the turn, money would flow the wrong way for both parties.
    if (maker != d->side) {
        // Kept as the debt's stored side sees it.
        stored["direction"] = entry.value("direction", std::string()) == "in" ? "out" : "in";
        stored["created_by_me"] = false;
    }
    d->entries.push_back(stored);
    // A new entry changes the debt, so a request that carries the earlier version can be
    // recognised as stale.
    d->record["version"] = d->record["version"].get<qint64>() + 1;
}

// The stored side's view, not one rendered for a viewer; null for an unknown id. The pointer does
// not survive seedMany(), which clears the debts.
const json* DebtRoutes::debt(const QString& id) {
    StoredDebt* d = world_.find(id);
    return d ? &d->record : nullptr;
}

// Writes go straight to the stored record. The version is not raised here, so a caller that needs
// it raised has to do so.
json* DebtRoutes::mutableDebt(const QString& id) {
    StoredDebt* d = world_.find(id);
    return d ? &d->record : nullptr;
}

// Collects the debts shared by the two people in one pass. All of them are counted by status, but
// only active ones add to the money, and each currency is kept apart.
Answer DebtRoutes::summary(qint64 userId, qint64 viewer) const {
    std::optional<PublicUser> user;
    QMap<QString, qint64> counts;
    QMap<int, CurrencyBalance> balances;
    for (const StoredDebt& stored : world_.debts) {
        if (!world_.sees(stored, viewer)) continue;
        const Debt debt = world_.debtFor(stored, viewer);
        if (debt.otherParty.id != userId) continue;
        user = debt.otherParty;
        counts[QStringLiteral("total")] += 1;
        counts[QString::fromLatin1(wireWordOf(debt.status))] += 1;
        // The first debt in a currency creates its zero balance, before the status check below, so
        // a friend with only settled debts still gets a row in that currency.
        CurrencyBalance& b = balances[int(Currency::Value(debt.currency))];
        b.currency = debt.currency;
        if (debt.status != DebtStatus::active) continue;
        const qint64 left = debt.balance.remaining.amount;
        // `debt` is rendered for the viewer, so its role is the viewer's: two lent debts with
        // 500000 and 400000 left give 900000 on the "they owe me" side.
        if (debt.myRole == DebtRole::lender) b.theyOweMe.amount += left;
        else b.iOweThem.amount += left;
    }
    // A friend without shared debts has a summary of nothing; anyone else is unknown.
    if (!user && world_.areFriends(viewer, userId)) user = world_.person(userId);
    if (!user) return refusal(404, "USER_NOT_FOUND", "No such user.");
    FriendSummary out;
    out.user = *user;
    out.isFriend = true;
    // Works on a copy, because the amounts were summed without their currency and it has to be
    // filled in for all three here.
    for (CurrencyBalance b : balances) {
        b.theyOweMe.currency = b.iOweThem.currency = b.net.currency = b.currency;
        // The sign of the net gives the direction: 900000 owed to the viewer against 200000 owed
        // by the viewer leaves 700000, "they owe me". Equal sides read as settled up.
        b.net.amount = b.theyOweMe.amount - b.iOweThem.amount;
        b.direction = b.net.amount > 0   ? BalanceDirection::theyOweMe
                      : b.net.amount < 0 ? BalanceDirection::iOweThem
                                         : BalanceDirection::settledUp;
        out.balances.append(b);
    }
    out.debts = counts;
    return Answer::envelope(out.toJson());
}

// `debtId` is optional and is written only when the entry is found.
json* DebtRoutes::entry(const QString& entryId, QString* debtId) {
    StoredDebt* d = nullptr;
    json* e = world_.entry(entryId, &d);
    if (e && debtId) *debtId = QString::fromStdString(d->record["id"].get<std::string>());
    return e;
}

namespace {

// Text and whole numbers are both compared as text, so one helper serves status words and friend
// ids. An empty filter keeps everything. Pieces are not trimmed one by one, so "iqd, usd" would
// look for " usd" with its space.
bool inList(const QString& filter, const json& value) {
    if (filter.isEmpty()) return true;
    const QString v = value.is_string()           ? QString::fromStdString(value.get<std::string>())
                      : value.is_number_integer() ? QString::number(value.get<qint64>())
                                                  : QString();
    return filter.split(u',').contains(v, Qt::CaseInsensitive);
}

QString textOf(const json& d, const char* key) {
    const auto it = d.find(key);
    return it != d.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool flagOf(const json& d, const char* key) {
    const auto it = d.find(key);
    return it != d.end() && it->is_boolean() && it->get<bool>();
}

// "true" keeps the flagged debts only; any other value keeps the others.
bool flagMatches(const QString& filter, bool value) { return filter.isEmpty() || (filter == u"true") == value; }

// Minor units as stored. An open account has no principal and counts as 0 in the amount filters
// and sorts.
qint64 principalOf(const json& d) {
    const auto it = d.find("principal");
    return it != d.end() && it->is_object() ? (*it)["amount"].get<qint64>() : 0;
}

// The list's filters: "q" in title, note or reference; one value or a comma list for "currency", "type",
// "role", "status" and "friend"; "overdue", "archived", "has_missed" as "true"; "due_from"/"due_to" on the next
// due date; "amount_min"/"amount_max" as decimal text of the one filtered currency, on the principal.
bool matches(const json& d, const RecordedRequest& r) {
    const auto v = [&](const char* key) { return queryValue(r, QString::fromLatin1(key)).trimmed(); };
    if (const QString q = v("q"); !q.isEmpty()) {
        if (!textOf(d, "title").contains(q, Qt::CaseInsensitive) &&
            !textOf(d, "note").contains(q, Qt::CaseInsensitive) &&
            !textOf(d, "reference").contains(q, Qt::CaseInsensitive))
            return false;
    }
    // `d` has to be a debt rendered for the viewer, with these keys present, since indexing a
    // const JSON object by a missing key is not allowed. Role and friend then mean the viewer's
    // own.
    if (!inList(v("status"), d["status"]) || !inList(v("currency"), d["currency"]) || !inList(v("type"), d["type"]) ||
        !inList(v("role"), d["my_role"]) || !inList(v("friend"), d["other_party"]["id"]))
        return false;
    if (!flagMatches(v("overdue"), flagOf(d, "is_overdue")) ||
        !flagMatches(v("archived"), d.contains("archived_at") && !d["archived_at"].is_null()) ||
        !flagMatches(v("has_missed"), flagOf(d, "has_missed_installments")))
        return false;
    // ISO dates compare correctly as text, and both bounds include their own day. Once either
    // bound is given, debts without a next due date drop out.
    const QString due = textOf(d, "next_due_date");
    if (const QString from = v("due_from"); !from.isEmpty() && (due.isEmpty() || due < from)) return false;
    if (const QString to = v("due_to"); !to.isEmpty() && (due.isEmpty() || due > to)) return false;
    // The bounds are read in the currency of the debt at hand, as the same text can mean different
    // minor units in another. Empty or unreadable text sets no bound.
    const Currency currency = textOf(d, "currency") == u"USD" ? Currency::usd : Currency::iqd;
    if (const auto min = Money::parseMinor(v("amount_min"), currency); min && principalOf(d) < *min) return false;
    if (const auto max = Money::parseMinor(v("amount_max"), currency); max && principalOf(d) > *max) return false;
    return true;
}

// "newest" (the default), "oldest", "due_soon" (debts without a due date last), "amount_desc", "amount_asc".
void sortDebts(std::vector<const json*>& rows, const QString& sort) {
    // Creation times are ISO text of one form, so comparing text orders them by time. The stable
    // sorts leave equal debts in the order of the world.
    const auto created = [](const json* d) { return textOf(*d, "created_at"); };
    if (sort == u"oldest") {
        std::stable_sort(rows.begin(), rows.end(), [&](auto a, auto b) { return created(a) < created(b); });
    } else if (sort == u"due_soon") {
        std::stable_sort(rows.begin(), rows.end(), [](auto a, auto b) {
            const QString x = textOf(*a, "next_due_date"), y = textOf(*b, "next_due_date");
            // When only one of the two has a date, the dated one goes first. Without this line the
            // empty text would sort ahead of each date.
            if (x.isEmpty() != y.isEmpty()) return y.isEmpty();
            return x < y;
        });
    } else if (sort == u"amount_desc" || sort == u"amount_asc") {
        const bool desc = sort == u"amount_desc";
        std::stable_sort(rows.begin(), rows.end(), [desc](auto a, auto b) {
            return desc ? principalOf(*a) > principalOf(*b) : principalOf(*a) < principalOf(*b);
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [&](auto a, auto b) { return created(a) > created(b); });
    }
}
}  // namespace

// Lengthens one debt's ledger with `count` entries spread over the last `months` months. The
// debt's balance and version stay as they were. With less than a month there is no span to spread
// over, so nothing is added.
void DebtRoutes::seedEntries(const QString& id, int count, int months) {
    StoredDebt* stored = world_.find(id);
    if (!stored || months < 1) return;
    const Debt d = Debt::fromJson(JsonReader(stored->record));
    const PublicUser me = world_.person(stored->side);
    const QDate first = baghdadToday().addMonths(-months);
    const int span = int(first.daysTo(baghdadToday()));
    // Numbering goes on after the existing entries, which keeps the ids apart: a ledger of two
    // goes on with "_e3".
    const int base = int(stored->entries.size()) + 1;
    for (int i = 0; i < count; ++i) {
        const EntryKind kind = i % 3 == 0 ? EntryKind::charge : EntryKind::payment;
        // Amounts cycle from 1000 to 25000. The day grows evenly with i: with 300 entries over 180
        // days, number 100 falls on day 60. As i stays below count, the last one lies before
        // today. The product is made in 64 bits so that it cannot overflow an int.
        Entry e = makeEntry(me, d, base + i, kind, 1000 * (1 + i % 25), first.addDays(qint64(span) * i / count));
        // In an empty ledger the first entry is a charge with number 1, which makeEntry would mark
        // as the principal.
        e.isPrincipal = false;
        // Entries 5, 22, 39 and so on wait, and 7, 36, 65 are rejected. Where both patterns meet,
        // first at 413, the later line wins and the entry is rejected.
        if (i % 17 == 5) e.status = EntryStatus::pending;
        if (i % 29 == 7) e.status = EntryStatus::rejected;
        stored->entries.push_back(e.toJson());
    }
}

// Adds Shilan's own invited debts, one for each state, with the waiting state shown both open and
// expired. Each call adds the set again under the same ids, so it should run once per world.
void DebtRoutes::seedInvitations() {
    const qint64 now = AppClock::now().millis();
    const struct {
        const char* id;
        const char* title;
        const char* label;
        InvitationState state;
        qint64 expiresInDays;  // 0: none
        bool expired;
    } seeds[] = {
        {"dbt_inv_1", "Bus fare to Erbil", "Cousin Rezan", InvitationState::pending, 5, false},
        {"dbt_inv_2", "Football shirt", "Neighbour Shvan", InvitationState::pending, -2, true},
        {"dbt_inv_3", "Picnic groceries", "Uncle Dara", InvitationState::claimed, 6, false},
        {"dbt_inv_4", "Phone top-up", "Taxi driver", InvitationState::neverJoined, -30, true},
        {"dbt_inv_5", "Books for the course", "New colleague", InvitationState::linked, 0, false},
    };
    for (const auto& seed : seeds) {
        const QString id = QString::fromLatin1(seed.id);
        json body = {{"type", "one_time"},
                     {"currency", "IQD"},
                     {"title", seed.title},
                     {"amount", "40000"},
                     {"invitee_label", seed.label}};
        Debt d = Debt::fromJson(JsonReader(createdDebtRecord(body, id, &world_, DemoWorld::kShilan)));
        DebtInvitation inv;
        inv.state = seed.state;
        inv.label = QString::fromUtf8(seed.label);
        // The last digit of the id picks the letter: "dbt_inv_3" gives C and the code "KV-SHC2M9".
        // There are five letters, so a sixth sample needs a longer list, or its code would lack
        // one.
        inv.code = QStringLiteral("KV-SH") + QStringLiteral("ABCDE").mid(int(id.right(1).toInt()) - 1, 1) +
                   QStringLiteral("2M9");
        inv.url = QStringLiteral("https://kivora.example/c/") + *inv.code;
        inv.shareText =
            QStringLiteral("%1, I wrote down our debt on Kivora. See it here: %2").arg(*inv.label, *inv.url);
        // Zero leaves the code without an end. Negative days put the end in the past, and the
        // `expired` flag is set apart from them, so the two have to agree in each row.
        if (seed.expiresInDays) inv.expiresAt = fw::Instant::fromMillis(now + seed.expiresInDays * 86'400'000);
        inv.isExpired = seed.expired;
        // createdDebtRecord makes each of these with an invited party awaiting joining. Every
        // state but pending has to undo that: claimed and linked put a real person in place, while
        // never joined cancels the debt.
        if (seed.state == InvitationState::claimed) {
            d.otherParty = world_.person(104);
            d.awaitingJoin = false;
            inv.claimedAt = fw::Instant::fromMillis(now - 3'600'000);
        } else if (seed.state == InvitationState::neverJoined) {
            d.awaitingJoin = false;
            d.status = DebtStatus::cancelled;
        } else if (seed.state == InvitationState::linked) {
            inv.previousLabel = inv.label;
            d.otherParty = world_.person(105);
            d.awaitingJoin = false;
        }
        d.invitation = inv;
        d.createdAt = at("2026-02-19T09:00:00Z");
        // Her own waiting codes: claiming one herself is refused as her own.
        if (seed.state == InvitationState::pending) world_.invitations.append({*inv.code, DemoWorld::kShilan, id});
        StoredDebt stored;
        stored.record = d.toJson();
        stored.side = DemoWorld::kShilan;
        world_.debts.append(std::move(stored));
    }
}

// Replaces the demo debts with `count` generated ones for long lists. The dues, flows and on-time
// figures name the demo debts by id, so they are cleared along with them. Everything follows from
// i, so each run gives the same pattern.
void DebtRoutes::seedMany(int count) {
    world_.debts.clear();
    world_.dues.clear();
    world_.flows.clear();
    world_.onTime.clear();
    // The ids 200 to 207 are the ones the loop below gives out with 200 + i % 8.
    for (int i = 0; i < 8; ++i) world_.befriend(DemoWorld::kShilan, 200 + i);
    static const char* const names[] = {"Aram Karim",   "Dilan Hassan", "Hawre Omar", "Soran Mahmoud",
                                        "Karwan Salih", "Zhino Rashid", "Lana Faraj", "Nasreen Ali"};
    static const char* const titles[] = {"Car repair",   "Laptop",      "Groceries tab", "Rent share",
                                         "Phone screen", "Course fees", "Shop credit",   "Taxi money"};
    const DebtStatus statuses[] = {DebtStatus::active, DebtStatus::active, DebtStatus::settled, DebtStatus::pending};
    const DebtType types[] = {DebtType::oneTime, DebtType::installment, DebtType::open};
    const QDate today = baghdadToday();
    for (int i = 0; i < count; ++i) {
        // Named variables and not temporaries, because Seed keeps only pointers to their bytes
        // until makeDebt has copied them.
        const QByteArray id = "dbt_seed_" + QByteArray::number(i + 1);
        const QByteArray reference = "KV-" + QByteArray::number(100000 + i);
        // Each debt is a day older than the one before, back from 1 January 2026; after 700 debts
        // the days repeat, so equal creation times do occur in long lists.
        const QByteArray created =
            QDateTime(QDate(2026, 1, 1).addDays(-(i % 700)), QTime(9, 0), Qt::UTC).toString(Qt::ISODate).toLatin1();
        const Currency currency = i % 3 == 0 ? Currency::usd : Currency::iqd;
        // For i = 4 the currency is dinar and the principal 25000 × 5 = 125000, with a quarter of
        // it, 31250, repaid. Settled debts are repaid in full, so that nothing remains.
        const qint64 principal = (currency == Currency::usd ? 1000 : 25000) * (1 + i % 40);
        const DebtStatus status = statuses[i % 4];
        const Seed seed{id.constData(),
                        reference.constData(),
                        types[i % 3],
                        currency,
                        titles[i % 8],
                        status,
                        principal,
                        status == DebtStatus::settled ? principal : principal / 4,
                        i % 2 ? DebtRole::borrower : DebtRole::lender,
                        200 + i % 8,
                        names[i % 8],
                        created.constData()};
        Debt d = makeDebt(world_, seed);
        if (status == DebtStatus::active && d.type != DebtType::open) {
            // Due dates run from 5 days ago to 24 days ahead. The flag below uses the same
            // remainder, so exactly the past dates are overdue.
            d.nextDueDate = today.addDays(i % 30 - 5);
            d.isOverdue = i % 30 < 5;
        }
        d.canReceiveByQr = status == DebtStatus::active && d.myRole == DebtRole::lender;
        StoredDebt stored;
        stored.record = d.toJson();
        stored.side = DemoWorld::kShilan;
        world_.debts.append(std::move(stored));
    }
}

// 32 letters and digits, as a scanned debt link holds them.
QString debtLinkToken(const QString& debtId) {
    // The token follows from the id alone, so none is stored: debtLink() works it out again for
    // each debt and compares. Changing the prefix changes every link.
    return QString::fromLatin1(
        QCryptographicHash::hash("kivora-demo-link|" + debtId.toUtf8(), QCryptographicHash::Md5).toHex());
}

// GET /debt-links/{token} and /debt-links/reference/{reference}: the debt's id for either of its two parties.
Answer DebtRoutes::debtLink(const QList<QByteArray>& seg, qint64 viewer) const {
    const StoredDebt* found = nullptr;
    // Split at the slashes, a token path has five parts and a reference path six, with the empty
    // part before the first slash counted. Any other length is refused.
    const bool byReference = seg.size() == 6 && seg[4] == "reference";
    if (!byReference && seg.size() != 5) return refusal(404, "NOT_FOUND", "No such link.");
    const QString key = QUrl::fromPercentEncoding(byReference ? seg[5] : seg[4]);
    for (const StoredDebt& d : world_.debts) {
        const QString id = QString::fromStdString(d.record.value("id", std::string()));
        const QString reference = QString::fromStdString(d.record.value("reference", std::string()));
        if (byReference ? reference == key : debtLinkToken(id) == key) found = &d;
    }
    // An unknown link is 404, while a real one opened by a third person is 403, so the two checks
    // have to stay in this order.
    if (!found) return refusal(404, "NOT_FOUND", "No such link.");
    if (!world_.sees(*found, viewer))
        return refusal(403, "DEBT_NOT_YOURS", "Only the two people of this debt can open it.");
    return Answer::envelope(json{{"debt_id", found->record.value("id", std::string())}});
}

// Returns nothing when no route here matches, which leaves the request to the caller; a refusal
// means that the path was recognised. The viewer is the signed-in account, and each debt is
// checked against it before being shown.
std::optional<Answer> DebtRoutes::handle(const RecordedRequest& r, qint64 viewer) {
    const QByteArray& p = r.rawPath;
    if (r.method == "GET" && p == "/api/v1/me/pending-actions")
        return Answer::envelope(world_.pendingFor(viewer).toJson());
    const QList<QByteArray> seg = p.split('/');  // "", "api", "v1", "debts", id, action
    if (r.method == "GET" && seg.size() == 6 && seg[3] == "friends" && seg[5] == "summary")
        return summary(seg[4].toLongLong(), viewer);
    if (r.method == "GET" && seg.size() >= 5 && seg[3] == "debt-links") return debtLink(seg, viewer);
    // From here on the path is under "debts"; the routes with other first words have to be tested
    // above this line.
    if (seg.size() < 4 || seg[3] != "debts") return std::nullopt;
    if (r.method == "GET" && seg.size() == 4) {
        json shown = json::array();
        for (const StoredDebt& d : world_.debts)
            if (world_.sees(d, viewer)) shown.push_back(world_.debtFor(d, viewer).toJson());
        std::vector<const json*> rows;
        // A loop of its own, run after `shown` is complete: the rows point into it, and adding
        // more debts could move them. Sorting then moves pointers and not whole records.
        for (const auto& d : shown)
            if (matches(d, r)) rows.push_back(&d);
        sortDebts(rows, queryValue(r, QStringLiteral("sort")));
        json all = json::array();
        for (const json* d : rows) all.push_back(*d);
        return pageOf(all, r);
    }
    if (seg.size() < 5) return std::nullopt;
    const QString id = QUrl::fromPercentEncoding(seg[4]);
    StoredDebt* stored = world_.find(id);
    // Someone else's debt is treated as unknown, so the routes below answer 404 for it and not
    // 403.
    if (stored && !world_.sees(*stored, viewer)) stored = nullptr;
    if (seg.size() == 5 && r.method == "GET")
        return stored ? Answer::envelope(world_.debtFor(*stored, viewer).toJson())
                      : refusal(404, "NOT_FOUND", "No such debt.");
    if (seg.size() == 6 && seg[5] == "entries" && r.method == "GET") {
        if (!stored) return refusal(404, "NOT_FOUND", "No such debt.");
        // Only the asked page is rendered for the viewer: a long ledger costs a page, not the whole of it.
        std::vector<const json*> shown;
        // One exact word each, not a comma list. Both are tested on the stored entry, before any
        // rendering.
        const QString kind = queryValue(r, QStringLiteral("kind"));
        const QString status = queryValue(r, QStringLiteral("status"));
        for (const auto& e : stored->entries) {
            if (!kind.isEmpty() && e.value("kind", std::string()) != kind.toStdString()) continue;
            if (!status.isEmpty() && e.value("status", std::string()) != status.toStdString()) continue;
            shown.push_back(&e);
        }
        return pageOf(
            qint64(shown.size()),
            [&](qint64 i) { return world_.entryFor(*stored, *shown[size_t(i)], viewer).toJson(); }, r);
    }
    if (seg.size() == 6 && seg[5] == "accept" && r.method == "POST") {
        if (!stored) return refusal(404, "NOT_FOUND", "No such debt.");
        json& debt = stored->record;
        // All checks come before the first write, so a refused accept changes nothing. The version
        // is tested before the status: sending the same accept twice gives "STALE_VERSION" the
        // second time, since the first one raised the version.
        const auto body = r.json();
        if (!body || !body->contains("version") || !(*body)["version"].is_number_integer())
            return refusal(422, "VALIDATION_ERROR", "The version field is required.");
        if ((*body)["version"].get<qint64>() != debt["version"].get<qint64>())
            return refusal(409, "STALE_VERSION", "This debt was changed meanwhile.");
        if (debt["status"] != "pending") return refusal(409, "DEBT_NOT_PENDING", "This debt is not waiting.");
        // Only the party the debt waits for accepts it.
        if (stored->creator() == viewer) return refusal(403, "FORBIDDEN", "This debt waits for the other party.");
        // "auto_accept" is the accepting party's own setting, and only an open account takes it.
        const auto autoAccept = body->find("auto_accept");
        const bool open = debt.value("type", std::string()) == "open";
        if (autoAccept != body->end() && (!autoAccept->is_boolean() || !open))
            return refusal(422, "VALIDATION_ERROR", "auto_accept is a flag of open accounts.");
        Debt d = Debt::fromJson(JsonReader(debt));
        d.status = DebtStatus::active;
        d.version += 1;
        d.acceptedAt = AppClock::now();
        if (autoAccept != body->end()) {
            // "Mine" belongs to the side the debt is stored from, so the accepting party's choice
            // goes to "theirs" when that party is the other one.
            AutoAccept a = d.autoAccept.value_or(AutoAccept{});
            (viewer == stored->side ? a.mine : a.theirs) = autoAccept->get<bool>();
            d.autoAccept = a;
        }
        // What was waiting now counts: the principal is lent and owed.
        const Money zero(0, d.currency);
        // An open account without a principal starts at zero: it is settled up and gets no first
        // entry.
        const Money principal = d.principal.value_or(zero);
        d.balance.totalLent = principal;
        d.balance.remaining = principal;
        d.balance.pendingIn = d.balance.pendingOut = zero;
        d.balance.direction = principal.amount == 0          ? BalanceDirection::settledUp
                              : d.myRole == DebtRole::lender ? BalanceDirection::theyOweMe
                                                             : BalanceDirection::iOweThem;
        // Has to be written back before the entries are added: done later, it would overwrite the
        // balance recomputeBalance puts into the same record. `debt` refers to the stored record
        // itself.
        debt = d.toJson();
        // The empty check keeps the principal from being charged twice when the debt already has
        // entries.
        if (principal.amount > 0 && stored->entries.empty()) {
            const PublicUser side = world_.person(stored->side);
            stored->entries.push_back(
                makeEntry(side, d, 1, EntryKind::charge, principal.amount, baghdadToday()).toJson());
            // A plan's down payment is paid as it starts: its rows spread only the rest.
            if (d.type == DebtType::installment && d.downPayment && d.downPayment->amount > 0) {
                // The balance set above still counts the whole principal, so it is recomputed once
                // this payment is in the ledger. With 600000 and 100000 down, 500000 is left to
                // spread.
                Entry down = makeEntry(side, d, 2, EntryKind::payment, d.downPayment->amount, baghdadToday());
                down.isDownPayment = true;
                stored->entries.push_back(down.toJson());
                recomputeBalance(*stored);
            }
        }
        // The notice goes to the one who made the debt and names the viewer as the one who
        // accepted.
        world_.notifications.append({stored->creator(), QStringLiteral("debt_accepted"), id, viewer});
        return Answer::envelope(world_.debtFor(*stored, viewer).toJson(), {{"message", "Debt accepted."}});
    }
    return std::nullopt;
}

}  // namespace fake_api
