/*
 * Converts the pending code to and from JSON text; a lost code makes the whole entry none, while a
 * lost method only falls back to link.
 */
#include "app/features/invitations/domain/pending_invitation_code.h"

#include <nlohmann/json.hpp>

InviteClaimMethod inviteClaimMethodFromWire(const std::optional<QString>& word) {
    // Compared through the same wireNameOf() that toJsonText() writes with; a method left out of
    // this list would read back as link.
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
    // With false as the last argument malformed text throws nothing and gives a discarded value,
    // which is not an object.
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
