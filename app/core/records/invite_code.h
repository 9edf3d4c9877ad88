#pragma once
// The canonical form of an invite code, shared by the invitations and the QR reader.
#include <QString>
#include <optional>

// The canonical "KV-XXXXXX" of a bare code, a code with or without its prefix, or a link that ends in one
// (digits of any script, white space, "-" and "_" tolerated); none for anything else.
std::optional<QString> normalizeInviteCode(const std::optional<QString>& text);
