/*
 * Turns scanned text or an outside link into a typed target, and a target into an in-app path.
 * parseQrTarget tries a bare debt reference first, then a URL, whose kind and candidate go to
 * byKind for the check against that kind's pattern. qrDeepLinkLocation runs the same parser, so
 * links and scans obey the same rules.
 */
#include "app/features/qr/domain/qr_payload.h"

#include "app/core/config/env.h"
#include "app/core/records/invite_code.h"
#include "framework/routing/route_table.h"

#include <QRegularExpression>

namespace {

// Anchors the pattern at both ends, so a valid token inside a longer text does not match.
QRegularExpression whole(const char* pattern, QRegularExpression::PatternOptions options = {}) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)), options);
}

const QRegularExpression _personToken = whole("[A-Za-z0-9_-]{16,128}");
const QRegularExpression _paymentToken = whole("[A-Za-z0-9]{20,128}");
const QRegularExpression _debtToken = whole("[A-Za-z0-9]{32}");
// Matches "KV-AB12CD" and "kv-ab12cd-p3", the second with an optional payment part of one to six
// digits.
const QRegularExpression _reference = whole("KV-[A-Z0-9]{6}(-P[0-9]{1,6})?", QRegularExpression::CaseInsensitiveOption);

bool matches(const QRegularExpression& pattern, const QString& text) { return pattern.match(text).hasMatch(); }

std::optional<QrTarget> _invite(const QString& candidate) {
    if (auto code = normalizeInviteCode(candidate)) return InviteQr{*code};
    return std::nullopt;
}

// The kind named by a custom-scheme host or a web link's first segment, with its candidate.
std::optional<QrTarget> byKind(const QString& kind, const QString& candidate) {
    if (kind == QLatin1String("u")) {
        if (matches(_personToken, candidate)) return PersonQr{candidate};
    } else if (kind == QLatin1String("pq")) {
        if (matches(_paymentToken, candidate)) return PaymentQr{candidate};
    } else if (kind == QLatin1String("d")) {
        if (matches(_debtToken, candidate)) return DebtLinkQr{candidate};
    } else if (kind == QLatin1String("c")) {
        return _invite(candidate);
    }
    return std::nullopt;
}

bool hasWhiteSpace(const QString& text) {
    for (const QChar c : text)
        if (c.isSpace()) return true;
    return false;
}

}  // namespace

QString location(const QrTarget& target) {
    struct Visitor {
        QString operator()(const PersonQr& t) const { return QStringLiteral("/u/") + t.token; }
        QString operator()(const PaymentQr& t) const { return QStringLiteral("/pq/") + t.token; }
        QString operator()(const InviteQr& t) const { return QStringLiteral("/c/") + t.code; }
        QString operator()(const DebtLinkQr& t) const { return QStringLiteral("/d/") + t.token; }
        QString operator()(const DebtReferenceQr& t) const { return QStringLiteral("/d/ref/") + t.reference; }
    };
    // std::visit needs an overload for each alternative, so a new kind in QrTarget does not
    // compile until it has a path here.
    return std::visit(Visitor{}, target);
}

std::optional<QrTarget> parseQrTarget(const QString& text) {
    const QString trimmed = text.trimmed();
    // White space at the ends is forgiven, but any inside rejects the text before the tolerant URL
    // parser could repair it.
    if (trimmed.isEmpty() || hasWhiteSpace(trimmed)) return std::nullopt;
    // Comes before the URL step, since a reference has no scheme. A bare "KV-AB12CD" is therefore
    // read as a debt reference; an invitation is recognised only under the "c" kind.
    if (matches(_reference, trimmed)) return DebtReferenceQr{trimmed.toUpper()};

    const QUrl uri(trimmed, QUrl::TolerantMode);
    if (!uri.isValid()) return std::nullopt;
    // A bare "?" or "#" counts as present.
    if (uri.hasQuery() || uri.hasFragment()) return std::nullopt;
    const QString scheme = uri.scheme().toLower();
    // The path is passed still encoded, so an escaped slash is not yet a separator when the
    // splitting starts.
    const QStringList segments = fw::decodedSegments(uri.path(QUrl::FullyEncoded));

    if (scheme == QLatin1String("kivora")) {
        // In the custom scheme the host is the kind and the path holds just the candidate: host
        // "pq" with one segment is a payment code.
        if (segments.size() != 1) return std::nullopt;
        return byKind(uri.host().toLower(), segments[0]);
    }
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) {
        // On the web the kind moves into the path, hence two segments. It is compared as written,
        // so "U" is no kind here, while the custom scheme's host is lowered first.
        if (!isKivoraWebHost(uri.host()) || segments.size() != 2) return std::nullopt;
        return byKind(segments[0], segments[1]);
    }
    return std::nullopt;
}

std::optional<QString> qrDeepLinkLocation(const QUrl& uri) {
    // In-app paths such as "/u/..." have no scheme and stop here.
    if (uri.scheme().isEmpty()) return std::nullopt;
    const auto target = parseQrTarget(uri.toString(QUrl::FullyEncoded));
    if (!target || std::holds_alternative<DebtReferenceQr>(*target)) return std::nullopt;
    return location(*target);
}

bool isKivoraWebHost(const QString& host) { return Env::isProductWebHost(host); }
