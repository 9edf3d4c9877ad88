// The demo's payment codes and debt transfers (declared in debt_write_routes.h).
#include "app/core/network/json_reader.h"
#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/debt_write_routes.h"
#include "tests/support/fake_api/ledger.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QRegularExpression>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

// Codes made by createPaymentQr live this long; the ones seeded in startDemo bring their own
// expiry.
constexpr auto kCodeLife = std::chrono::minutes(5);

// A decimal text with exactly the currency's decimals and no grouping.
std::optional<qint64> decimalOf(const json& body, const char* key, Currency currency) {
    // A missing key, a JSON number and a text of the wrong shape all give nullopt. In dollars
    // "25.00" passes while "25" and "25.5" do not; in the other currency "25000" passes and
    // "25000.00" does not. A sign never matches, so no negative amount gets through.
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    const QString text = QString::fromStdString(it->get<std::string>());
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression cents(QStringLiteral("^[0-9]+\\.[0-9]{2}$"));
    if (!(currency == Currency::usd ? cents : whole).match(text).hasMatch()) return std::nullopt;
    return Money::parseMinor(text, currency);
}

DebtRef refOf(const Debt& d) {
    DebtRef ref;
    ref.id = d.id;
    ref.reference = d.reference;
    ref.title = d.title;
    ref.type = d.type;
    ref.currency = d.currency;
    return ref;
}

}  // namespace

std::optional<QString> DebtWriteRoutes::paymentToken(const QString& codeId) const {
    for (const auto& slot : codes_)
        if (slot.code.id == codeId) return slot.token;
    return std::nullopt;
}

// Checks the request against the viewer's own view of the debt and stores a waiting slot in
// codes_. The debt itself is not touched here: its balance moves only when payCode runs.
std::optional<Answer> DebtWriteRoutes::createPaymentQr(const RecordedRequest& r, StoredDebt& stored, qint64 viewer) {
    const Debt d = world_.debtFor(stored, viewer);
    if (!d.canReceiveByQr) return refusal(403, "FORBIDDEN", "Only the lender of an active debt takes a payment by QR.");
    const auto body = r.json();
    if (!body || !body->is_object()) return refusal(422, "VALIDATION_ERROR", "The body must be a JSON object.");
    const auto amount = decimalOf(*body, "amount", d.currency);
    const bool withDiscount = body->contains("discount");
    // An absent discount counts as 0, but one that is present and malformed stays nullopt and is
    // refused below together with a bad amount.
    const auto discount = withDiscount ? decimalOf(*body, "discount", d.currency) : std::optional<qint64>(0);
    if (!amount || *amount <= 0 || !discount)
        return refusal(422, "VALIDATION_ERROR", "The amount must be a decimal text in the debt's currency.");
    // The discount clears debt just as the payment does, so the two are held to the remainder
    // together: with 50000 left, 45000 plus 5000 passes and 45000 plus 5001 is refused, with the
    // remainder sent as "max".
    if (*amount + *discount > d.balance.remaining.amount)
        return Answer::error(422, {{"success", false},
                                   {"code", "AMOUNT_EXCEEDS_REMAINING"},
                                   {"message", "There is not that much left to pay."},
                                   {"meta", {{"max", d.balance.remaining.toJson()}}}});
    PaymentCodeSlot slot;
    // payCode cuts the four characters "pqr_" off this id to name the entry, so pqr_3 is paid by
    // entry_qr_3. Keep the prefix length and mid(4) in step.
    slot.code.id = QStringLiteral("pqr_%1").arg(++codeCount_);
    // Letters and digits, 20 or more: what a scanned payment code may hold.
    slot.token = QStringLiteral("pqtoken%1x%2")
                     .arg(codeCount_, 8, 10, QLatin1Char('0'))
                     .arg(stored.record.value("version", qint64(0)), 6, 10, QLatin1Char('0'));
    slot.code.url = QStringLiteral("kivora://pq/") + slot.token;
    slot.code.status = PaymentQrStatus::waiting;
    slot.code.amount = Money(*amount, d.currency);
    if (*discount > 0) slot.code.discountAmount = Money(*discount, d.currency);
    // Both the expiry and the simulated payment in age() are measured from this moment.
    slot.made = AppClock::now();
    slot.code.expiresAt = slot.made + kCodeLife;
    slot.code.debt = refOf(d);
    slot.code.payer = d.otherParty;
    // Only this user can poll the code afterwards; paymentQr answers 404 to others.
    slot.creator = viewer;
    codes_.append(slot);
    return Answer::envelope(slot.code.toJson(), {{"message", "Show this code to the payer."}}, 201);
}

// Moves a waiting code on by the clock, at the moment its creator polls it rather than by a timer.
// Used and expired are final. With payAfter_ at 20 seconds, a poll at 19 seconds still sees
// waiting and the first one at 20 or later makes the payment.
void DebtWriteRoutes::age(PaymentCodeSlot& slot) {
    if (slot.code.status != PaymentQrStatus::waiting) return;
    const fw::Instant now = AppClock::now();
    // The simulated payer must come before the expiry, so a payAfter_ longer than the code's life
    // never pays. Seeded codes have no creator set and are left for a real pay request.
    if (payAfter_ && slot.creator != 0 && now >= slot.made + *payAfter_ && now < slot.code.expiresAt) {
        payCode(slot);
        return;
    }
    if (now >= slot.code.expiresAt) slot.code.status = PaymentQrStatus::expired;
}

// Records the payment for both ways in, the simulated payer in age() and the pay route, and marks
// the slot used. It checks neither status, expiry nor payer, so callers must do that first. If the
// debt is no longer in the world it returns a null JSON and leaves the slot as it was.
json DebtWriteRoutes::payCode(PaymentCodeSlot& slot) {
    StoredDebt* stored = world_.find(slot.code.debt.id);
    if (!stored) return json();
    const qint64 payer = slot.code.payer.id;
    const Currency c = slot.code.amount.currency;
    json body = {{"kind", "payment"},
                 {"amount", Money(slot.code.amount.amount, c).toDecimalString().toStdString()},
                 {"occurred_at", isoDate(baghdadToday()).toStdString()}};
    if (slot.code.hasDiscount()) body["discount"] = slot.code.discount().toDecimalString().toStdString();
    // The entry is built from the payer's view of the debt, since the payer is the one who makes
    // it; created_by_me below follows the same side.
    const json seen = world_.debtFor(*stored, payer).toJson();
    json record = createdEntryRecord(body, QStringLiteral("entry_qr_%1").arg(slot.code.id.mid(4)), slot.code.debt.id,
                                     &seen, &world_, payer);
    // A payment by QR counts at once: neither side confirms it.
    record["status"] = "confirmed";
    record["source"] = "qr";
    record["created_by_me"] = true;
    record["permissions"] = EntryPermissions().toJson();
    debts_.addedEntry(slot.code.debt.id, record, payer);
    // The balance must be recomputed before the record is read back, or the test for a cleared
    // debt would see the remainder from before this payment.
    recomputeBalance(*stored);
    Debt d = Debt::fromJson(JsonReader(stored->record));
    // An open debt keeps its status at a remainder of 0; other types become settled, and the
    // balance is computed again because the status changed.
    if (d.balance.remaining.amount == 0 && d.type != DebtType::open) {
        stored->record["status"] = "settled";
        stored->record["settled_at"] = AppClock::now().toIsoUtc().toStdString();
        recomputeBalance(*stored);
    }
    // The creator's next poll returns the slot with this status, the time and the entry's id,
    // which is how the screen showing the code learns of the payment.
    slot.code.status = PaymentQrStatus::used;
    slot.code.usedAt = AppClock::now();
    slot.code.entryId = QString::fromStdString(record["id"].get<std::string>());
    return record;
}

// Serves two five-segment routes: POST with "pay" last, where the payer sends a token, and GET
// with a code's id last, where the creator polls. Other shapes give nullopt, meaning the request
// is not for this method.
std::optional<Answer> DebtWriteRoutes::paymentQr(const RecordedRequest& r, const QList<QByteArray>& seg,
                                                 qint64 viewer) {
    if (seg.size() == 5 && seg[4] == "pay" && r.method == "POST") {
        const auto body = r.json();
        const QString token = body && body->is_object() && (*body)["token"].is_string()
                                  ? QString::fromStdString((*body)["token"].get<std::string>())
                                  : QString();
        // A token that is not text was turned into an empty one, which matches no slot and ends as
        // not found.
        PaymentCodeSlot* slot = nullptr;
        for (auto& s : codes_)
            if (!token.isEmpty() && s.token == token) slot = &s;
        if (!slot) return refusal(404, "PAYMENT_QR_NOT_FOUND", "This is not a payment code.");
        // The payer is checked before the state, so somebody else gets the same 403 whether the
        // code is waiting, used or expired.
        if (slot->code.payer.id != viewer)
            return refusal(403, "PAYMENT_QR_NOT_FOR_YOU", "This code is for somebody else.");
        // Used is tested before expired: a paid code whose time has since run out still answers
        // 409, not 410.
        if (slot->code.status == PaymentQrStatus::used)
            return refusal(409, "PAYMENT_QR_USED", "This code was already used.");
        // This route does not call age(), so the status may still say waiting after the time is
        // up; the clock is checked as well.
        if (slot->code.status == PaymentQrStatus::expired || AppClock::now() >= slot->code.expiresAt)
            return refusal(410, "PAYMENT_QR_EXPIRED", "This code has expired.");
        const json stored = payCode(*slot);
        StoredDebt* debt = world_.find(slot->code.debt.id);
        if (!debt) return refusal(404, "PAYMENT_QR_NOT_FOUND", "This is not a payment code.");
        // The last entry is the one payCode has just added, shown here as the payer sees it.
        return Answer::envelope({{"entry", world_.entryFor(*debt, debt->entries.back(), viewer).toJson()},
                                 {"debt", world_.debtFor(*debt, viewer).toJson()}},
                                {{"message", "Payment recorded."}});
    }
    if (seg.size() != 5 || r.method != "GET") return std::nullopt;
    const QString id = QUrl::fromPercentEncoding(seg[4]);
    for (auto& slot : codes_) {
        // A code made by another user is skipped, so it gets the same 404 as an unknown id.
        if (slot.code.id != id || slot.creator != viewer) continue;
        age(slot);
        return Answer::envelope(slot.code.toJson());
    }
    return refusal(404, "NOT_FOUND", "No such payment code.");
}

// Opens a pending transfer that replaces the viewer's counterpart in the debt with a friend or an
// invited person. The debt keeps its parties here; only the transfer and the version are written.
std::optional<Answer> DebtWriteRoutes::requestTransfer(const RecordedRequest& r, StoredDebt& stored, qint64 viewer) {
    const Debt d = world_.debtFor(stored, viewer);
    if (!d.permissions || !d.permissions->canTransfer) return refusal(403, "FORBIDDEN", "This debt cannot be moved.");
    const auto body = r.json();
    if (!body || !body->is_object()) return refusal(422, "VALIDATION_ERROR", "The body must be a JSON object.");
    const bool toFriend = body->contains("friend_id") && (*body)["friend_id"].is_number_integer();
    const bool toInvitee = body->contains("invitee_name") && (*body)["invitee_name"].is_string();
    // Equal flags mean both or neither, and both cases are refused. A friend_id sent as text
    // counts as absent.
    if (toFriend == toInvitee) return refusal(422, "VALIDATION_ERROR", "Name a friend or an invitee, not both.");
    DebtTransfer t;
    t.id = QStringLiteral("trf_new_%1").arg(++transferCount_);
    t.status = DebtTransferStatus::pending;
    t.requestedBy = world_.person(viewer);
    t.fromUser = d.otherParty;
    t.debt.id = d.id;
    t.debt.reference = d.reference;
    t.debt.title = d.title;
    t.debt.type = d.type;
    t.debt.currency = d.currency;
    t.debt.principal = d.principal;
    t.debt.balance.direction = d.balance.direction;
    t.debt.balance.remaining = d.balance.remaining;
    t.createdAt = AppClock::now();
    if (toFriend) {
        t.toUser = world_.person((*body)["friend_id"].get<qint64>());
    } else {
        TransferInvite invite;
        invite.label = QString::fromStdString((*body)["invitee_name"].get<std::string>());
        // Transfer 7 gets KV-TRF007; the link and the share text are built from this code.
        invite.code = QStringLiteral("KV-TRF%1").arg(transferCount_, 3, 10, QLatin1Char('0'));
        invite.url = QStringLiteral("https://kivora.example/i/") + *invite.code;
        invite.shareText = QStringLiteral("I moved a debt to you on Kivora. Open it here: ") + *invite.url;
        t.invite = invite;
    }
    // The transfer is stored twice, in the world's list and inside the debt's record, so a change
    // to one copy must be made to the other.
    world_.transfers.push_back(t.toJson());
    stored.record["transfer"] = t.toJson();
    // The record must already hold a numeric version: get throws on a missing one.
    stored.record["version"] = stored.record["version"].get<qint64>() + 1;
    return Answer::envelope(world_.debtFor(stored, viewer).toJson(), {{"message", "Transfer requested."}}, 201);
}

// Sets the simulated payer's delay and adds the demo's orphaned debts, transfers and payment
// codes. The demo debts must be in the world already, because a piece whose model debt is not
// found is silently skipped. A second call would append the debts, transfers and codes again.
void DebtWriteRoutes::startDemo(std::chrono::milliseconds payAfter) {
    payAfter_ = payAfter;
    const fw::Instant now = AppClock::now();
    // Cleared a minute before the server started: celebrated when first opened.
    if (StoredDebt* cleared = world_.find(QStringLiteral("dbt_demo_6")))
        cleared->record["settled_at"] = (now - std::chrono::seconds(60)).toIsoUtc().toStdString();
    // Debts with an account that was deleted since, made from the car repair's record: Shilan may move "Old phone"
    // to somebody else; she asked Nasreen to take over "Sewing machine"; Soran asks her to take over "Camera lens".
    const PublicUser gone = PublicUser::fromJson(JsonReader(world_.userJson(DemoWorld::kDeletedAccount)));
    // Copies dbt_demo_1 under a new id with the deleted account as the other party. The principal
    // and remaining arguments apply only when the currency differs from the model's; otherwise the
    // model's amounts stay. For a model in another currency, "Camera lens" gets 32000 - 18000 =
    // 14000 as repaid.
    const auto orphan = [&](const char* id, const char* reference, const char* title, qint64 side, Money principal,
                            Money remaining) -> StoredDebt* {
        const StoredDebt* model = world_.find(QStringLiteral("dbt_demo_1"));
        if (!model) return nullptr;
        Debt d = Debt::fromJson(JsonReader(model->record));
        d.id = QString::fromLatin1(id);
        d.reference = QString::fromLatin1(reference);
        d.title = QString::fromLatin1(title);
        d.otherParty = gone;
        d.transfer.reset();
        if (d.currency != principal.currency) {
            d.currency = principal.currency;
            d.principal = principal;
            d.dueDate.reset();
            d.promise.reset();
            const Money zero(0, principal.currency);
            d.balance.direction = BalanceDirection::theyOweMe;
            d.balance.remaining = remaining;
            d.balance.totalLent = principal;
            d.balance.totalRepaid = Money(principal.amount - remaining.amount, principal.currency);
            d.balance.pendingIn = d.balance.pendingOut = zero;
        }
        StoredDebt made;
        made.record = d.toJson();
        made.side = side;
        if (side == model->side)
            for (json e : model->entries) {
                // Prefixing the new debt's id keeps entry ids distinct between copies of the same
                // model. A debt kept by the other side gets no entries.
                e["id"] = std::string(id) + "_" + e["id"].get<std::string>();
                if (e.contains("debt_id")) e["debt_id"] = id;
                made.entries.push_back(e);
            }
        world_.debts.append(made);
        // This points into the list, so it must be used before the next debt is appended; offer()
        // does so at once.
        return &world_.debts.last();
    };
    // Accepts the null that orphan() returns without a model. The debt's own side is the one
    // asking, the deleted account is replaced, and "to" is the person asked.
    const auto offer = [&](StoredDebt* stored, const char* id, qint64 to, fw::Instant at) {
        if (!stored) return;
        const Debt d = Debt::fromJson(JsonReader(stored->record));
        const DebtTransfer t =
            pendingTransferOf(d, QString::fromLatin1(id), world_.person(stored->side), gone, world_.person(to), at);
        world_.transfers.push_back(t.toJson());
        stored->record["transfer"] = t.toJson();
    };
    const Money iqd(750000, Currency::iqd);
    orphan("dbt_demo_orphan", "KV-1A15", "Old phone", DemoWorld::kShilan, iqd, iqd);
    offer(orphan("dbt_demo_orphan2", "KV-1A17", "Sewing machine", DemoWorld::kShilan, iqd, iqd), "trf_demo_1",
          DemoWorld::kNasreen, now - std::chrono::hours(26));
    offer(orphan("dbt_demo_lens", "KV-1A16", "Camera lens", DemoWorld::kSoran, Money(32000, Currency::usd),
                 Money(18000, Currency::usd)),
          "trf_demo_2", DemoWorld::kShilan, now - std::chrono::hours(3));
    // Codes Shilan pays as the debtor: one clears "Laptop", one pays part of "Shop credit", and three refusals.
    const auto seed = [&](const char* token, const char* debtId, qint64 amount, qint64 payer, PaymentQrStatus status,
                          fw::Instant expires) {
        StoredDebt* stored = world_.find(QString::fromLatin1(debtId));
        if (!stored) return;
        // The debt is read from the side opposite Shilan, the one who would be showing the code,
        // so the slot's title and reference are that party's.
        const Debt d = world_.debtFor(*stored, DemoWorld::otherOf(*stored, DemoWorld::kShilan));
        PaymentCodeSlot slot;
        slot.code.id = QStringLiteral("pqr_seed_") + QString::fromLatin1(token);
        slot.token = QString::fromLatin1(token);
        slot.code.url = QStringLiteral("kivora://pq/") + slot.token;
        slot.code.status = status;
        // An amount of 0 stands for all that remains, as for "Laptop", where paying it clears the
        // debt. It is fixed now and does not follow later payments.
        slot.code.amount = Money(amount > 0 ? amount : d.balance.remaining.amount, d.currency);
        slot.code.expiresAt = expires;
        slot.code.debt = refOf(d);
        slot.code.payer = world_.person(payer);
        slot.made = now;
        codes_.append(slot);
    };
    // A day instead of kCodeLife, so the seeded codes outlast the five minutes of an ordinary one.
    const fw::Instant day = now + std::chrono::hours(24);
    seed("pqdemosettlelaptop01", "dbt_demo_2", 0, DemoWorld::kShilan, PaymentQrStatus::waiting, day);
    seed("pqdemopartshopcredit", "dbt_demo_11", 50000, DemoWorld::kShilan, PaymentQrStatus::waiting, day);
    // The last three lead to the refusals in paymentQr when Shilan pays: 410 for expired, 409 for
    // used and 403 for the code meant for Soran.
    seed("pqdemoexpiredcode001", "dbt_demo_11", 25000, DemoWorld::kShilan, PaymentQrStatus::expired, now);
    seed("pqdemousedcode000001", "dbt_demo_11", 25000, DemoWorld::kShilan, PaymentQrStatus::used, day);
    seed("pqdemoothercode00001", "dbt_demo_11", 25000, DemoWorld::kSoran, PaymentQrStatus::waiting, day);
}

}  // namespace fake_api
