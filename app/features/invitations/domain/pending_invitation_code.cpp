#include "app/features/invitations/domain/pending_invitation_code.h"

#include "app/core/l10n/numerals.h"

#include <QStringList>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace {
const QString kAlphabet = QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZ23456789");

// The last non-empty path segment, percent-decoded; the pieces between the slashes when it is no URI reference.
std::optional<QString> lastSegment(const QString& text) {
    QStringList pieces;
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid()) {
        for (const QString& s : url.path(QUrl::FullyEncoded).split(u'/'))
            pieces << QUrl::fromPercentEncoding(s.toUtf8());
    } else {
        pieces = text.split(u'/');
    }
    pieces.removeAll(QString());
    if (pieces.isEmpty()) return std::nullopt;
    return pieces.last();
}
}  // namespace

std::optional<QString> normalizeInviteCode(const std::optional<QString>& input) {
    if (!input) return std::nullopt;
    QString text = normalizeDigits(input->trimmed());
    if (text.contains(u'/')) {
        auto last = lastSegment(text);
        if (!last) return std::nullopt;
        text = *last;
    }
    QString compact;
    for (const QChar ch : text)
        if (!ch.isSpace() && ch != u'-' && ch != u'_') compact += ch;
    compact = compact.toUpper();
    if (compact.startsWith(QLatin1String("KV")) && compact.size() == 8) compact = compact.mid(2);
    if (compact.size() != 6) return std::nullopt;
    for (const QChar ch : compact)
        if (!kAlphabet.contains(ch)) return std::nullopt;
    return QStringLiteral("KV-") + compact;
}

InviteClaimMethod inviteClaimMethodFromWire(const std::optional<QString>& word) {
    for (auto m : {InviteClaimMethod::referrer, InviteClaimMethod::paste, InviteClaimMethod::code,
                   InviteClaimMethod::link, InviteClaimMethod::manual})
        if (word && *word == QLatin1String(wireNameOf(m))) return m;
    return InviteClaimMethod::link;
}

QString PendingInvitationCode::toJsonText() const {
    const nlohmann::ordered_json j{{"code", code.toStdString()}, {"method", wireNameOf(method)}};
    return QString::fromStdString(j.dump());
}

std::optional<PendingInvitationCode> PendingInvitationCode::fromJsonText(const QString& text) {
    const auto j = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto textOf = [&j](const char* key) -> std::optional<QString> {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    auto code = normalizeInviteCode(textOf("code"));
    if (!code) return std::nullopt;
    return PendingInvitationCode{*code, inviteClaimMethodFromWire(textOf("method"))};
}
