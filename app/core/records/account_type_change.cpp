/*
 * Converts the type-change state between JSON, records, debug text and hashes. AccountTypeChange
 * is the outer record and delegates its pending and rejected parts to the functions of the two
 * inner ones. The JSON keys are spelled out separately in the reading and the writing function, so
 * a renamed key has to change in both.
 */
#include "app/core/records/account_type_change.h"

#include "app/core/records/record_text.h"

using namespace record_detail;

AccountTypeRequest AccountTypeRequest::fromJson(const JsonReader& r) {
    // The values fill the members by position, so their order must follow the declaration in the
    // struct; swapping the two types would still compile and reverse the request.
    return {r.text("id"), AccountType::read(r, "from_type"), AccountType::read(r, "to_type"), r.optText("reason"),
            r.instant("created_at")};
}
Json AccountTypeRequest::toJson() const {
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["from_type"] = fromType.wire().toStdString();
    j["to_type"] = toType.wire().toStdString();
    // A request without a reason keeps the key, with null as its value.
    j["reason"] = textOrNull(reason);
    j["created_at"] = createdAt.toIsoUtc().toStdString();
    return j;
}
QString AccountTypeRequest::toString() const {
    return DebugFields("AccountTypeRequest")
        .add("id", id)
        .add("fromType", fromType.wire())
        .add("toType", toType.wire())
        .add("reason", reason)
        .add("createdAt", createdAt)
        .text();
}

AccountTypeRejection AccountTypeRejection::fromJson(const JsonReader& r) {
    // The date goes through optInstant, so a refusal can stand without one, unlike the creation
    // date of a request.
    return {AccountType::read(r, "to_type"), r.optText("admin_note"), r.optInstant("decided_at")};
}
Json AccountTypeRejection::toJson() const {
    Json j = Json::object();
    j["to_type"] = toType.wire().toStdString();
    j["admin_note"] = textOrNull(adminNote);
    j["decided_at"] = instantOrNull(decidedAt);
    return j;
}
QString AccountTypeRejection::toString() const {
    return DebugFields("AccountTypeRejection")
        .add("toType", toType.wire())
        .add("adminNote", adminNote)
        .add("decidedAt", decidedAt)
        .text();
}

const AccountTypeChange& AccountTypeChange::empty() {
    // Built on the first call and shared from then on, so the returned reference stays valid
    // between calls.
    static const AccountTypeChange none{};
    return none;
}

AccountTypeChange AccountTypeChange::fromJson(const JsonReader& r) {
    AccountTypeChange c;
    // Without the object the optional stays empty, which is how "nothing pending" is told from a
    // request with default fields.
    if (auto p = r.optObject("pending")) c.pending = AccountTypeRequest::fromJson(*p);
    if (auto x = r.optObject("rejected")) c.rejected = AccountTypeRejection::fromJson(*x);
    c.availableAt = r.optInstant("available_at");
    // An answer that does not say whether a request is allowed counts as no.
    c.canRequest = r.optFlag("can_request").value_or(false);
    return c;
}
Json AccountTypeChange::toJson() const {
    Json j = Json::object();
    // Both arms must have one type, hence Json(nullptr). An empty part is written as null, so the
    // object has the same four keys whatever the state.
    j["pending"] = pending ? pending->toJson() : Json(nullptr);
    j["rejected"] = rejected ? rejected->toJson() : Json(nullptr);
    j["available_at"] = instantOrNull(availableAt);
    j["can_request"] = canRequest;
    return j;
}
QString AccountTypeChange::toString() const {
    return DebugFields("AccountTypeChange")
        .add("pending", pending ? pending->toString() : QStringLiteral("null"))
        .add("rejected", rejected ? rejected->toString() : QStringLiteral("null"))
        .add("availableAt", availableAt)
        .add("canRequest", canRequest)
        .text();
}

size_t qHash(const AccountTypeRequest& v, size_t seed) noexcept {
    // Hashes the same fields that the defaulted operator== compares, so equal requests get equal
    // hashes. A field left out of the comparison must be left out here too.
    return hashFields(seed, "AccountTypeRequest", v.id, v.fromType, v.toType, v.reason, v.createdAt);
}
size_t qHash(const AccountTypeRejection& v, size_t seed) noexcept {
    return hashFields(seed, "AccountTypeRejection", v.toType, v.adminNote, v.decidedAt);
}
size_t qHash(const AccountTypeChange& v, size_t seed) noexcept {
    return hashFields(seed, "AccountTypeChange", v.pending, v.rejected, v.availableAt, v.canRequest);
}
// Without noquote, QDebug would put the text in quotation marks and escape it.
QDebug operator<<(QDebug d, const AccountTypeRequest& v) { return d.noquote() << v.toString(); }
QDebug operator<<(QDebug d, const AccountTypeRejection& v) { return d.noquote() << v.toString(); }
QDebug operator<<(QDebug d, const AccountTypeChange& v) { return d.noquote() << v.toString(); }
