#pragma once
// Invite codes carried by links, in-app locations and install referrers; each gives a canonical code or none.
#include <QString>
#include <QUrl>
#include <optional>

// "kivora://c/<code>" (one segment), an http(s) link on a product web host with the path "c/<code>", or the
// in-app location "/c/<code>"; the first segment exactly "c", the candidate decoded once and normalised.
std::optional<QString> inviteCodeFromUri(const QUrl& uri);

// The "kv_code" of a referrer query string, normalised.
std::optional<QString> inviteCodeFromReferrer(const std::optional<QString>& referrer);
