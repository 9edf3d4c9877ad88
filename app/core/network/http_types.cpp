/*
 * Implements the header list, the failure names and the test for JSON media types. Header lookups
 * scan the list in order and share one case-insensitive comparison, so setting, removing and
 * reading agree on what counts as the same name.
 */
#include "app/core/network/http_types.h"

namespace {
bool sameName(const QByteArray& a, const QByteArray& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

void HttpHeaders::set(const QByteArray& name, const QByteArray& value) {
    // Removing first drops all duplicates, and the new header then goes to the end of the list.
    remove(name);
    list_.append({name, value});
}

void HttpHeaders::remove(const QByteArray& name) {
    list_.removeIf([&](const auto& h) { return sameName(h.first, name); });
}

std::optional<QByteArray> HttpHeaders::value(const QByteArray& name) const {
    for (const auto& h : list_)
        if (sameName(h.first, name)) return h.second;
    return std::nullopt;
}

QList<QByteArray> HttpHeaders::values(const QByteArray& name) const {
    QList<QByteArray> out;
    for (const auto& h : list_)
        if (sameName(h.first, name)) out.append(h.second);
    return out;
}

const char* failureKindName(FailureKind kind) {
    switch (kind) {
    case FailureKind::connectTimeout: return "connect time-out";
    case FailureKind::sendTimeout: return "send time-out";
    case FailureKind::receiveTimeout: return "receive time-out";
    case FailureKind::decodingTimeout: return "decoding time-out";
    case FailureKind::certificateRefused: return "certificate refused";
    case FailureKind::connectionFailed: return "connection failed";
    case FailureKind::cancelled: return "cancelled";
    case FailureKind::errorStatus: return "error status";
    case FailureKind::other: return "other";
    }
    // Reached only by a value outside the enumerators, since the switch has no default.
    return "other";
}

bool isJsonMediaType(const QByteArray& contentType) {
    QByteArray media = contentType;
    if (int semi = media.indexOf(';'); semi >= 0) media.truncate(semi);
    media = media.trimmed().toLower();
    if (media == "application/json" || media == "text/json") return true;
    int slash = media.indexOf('/');
    // The size test asks for at least one character between "/" and "+json": "application/a+json"
    // has 18 characters, more than 11 + 1 + 5 = 17, while "application/+json" has just 17 and
    // fails.
    return slash > 0 && media.endsWith("+json") && media.size() > slash + 1 + 5;
}
