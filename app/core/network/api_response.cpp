/*
 * Checks the envelope of an answer and splits it into the parts that the decoder takes. Only
 * "data" and "meta" are held by Parts itself; "message" and the pagination stay in the body.
 */
#include "app/core/network/api_response.h"

using json = nlohmann::ordered_json;

Pagination Pagination::fromJson(const JsonReader& r) {
    Pagination p;
    p.currentPage = r.whole("current_page");
    r.whole("per_page");
    p.total = r.whole("total");
    p.lastPage = r.whole("last_page");
    return p;
}

namespace envelope_detail {

namespace {

// Body is const for a body the caller keeps: "data" is copied; otherwise it is moved out.
template <typename Body>
Parts splitParts(Body& body) {
    if (!body || !body->is_object()) throw ApiException::invalidResponse();
    auto success = body->find("success");
    // The type is tested before get, which would throw a JSON error of its own; 1 or "true" is
    // refused.
    if (success == body->end() || !success->is_boolean() || !success->template get<bool>())
        throw ApiException::invalidResponse();
    Parts parts;
    if (auto d = body->find("data"); d != body->end() && !d->is_null()) {
        if constexpr (std::is_const_v<Body>) parts.data = *d;
        else parts.data = std::move(*d);
    }
    if (auto m = body->find("meta"); m != body->end() && m->is_object()) {
        parts.meta = *m;
        // Points into the body, not into the copy in parts.meta, so the body must outlive Parts.
        if (auto p = m->find("pagination"); p != m->end() && p->is_object()) parts.pagination = &*p;
    }
    if (auto msg = body->find("message"); msg != body->end() && !msg->is_null()) parts.message = &*msg;
    return parts;
}

}  // namespace

Parts split(const std::optional<json>& body) { return splitParts(body); }
// A named rvalue reference is a non-const lvalue, so this picks the moving branch.
Parts split(std::optional<json>&& body) { return splitParts(body); }

}  // namespace envelope_detail
