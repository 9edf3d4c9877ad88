#pragma once
// How a newcomer found Kivora: the inviter's username carried by an inviter link or the install referrer, and
// the acquisition survey's answer.
#include <QString>
#include <QUrl>
#include <optional>

// "kivora://i/<username>" (the first segment; more are ignored) or an http(s) link on a product web host with
// exactly the path "i/<username>"; trimmed, lower-cased, the first "@" removed, then "^[a-z0-9_.]{1,40}$".
std::optional<QString> inviteUsernameFromUri(const QUrl& uri);
// The "kv_invite" of a referrer query string, checked the same way.
std::optional<QString> inviteUsernameFromReferrer(const std::optional<QString>& referrer);
// The normalisation and check alone.
std::optional<QString> inviterUsername(const QString& candidate);

enum class AcquisitionSource { friend_, instagram, facebook, tiktok, shop, other };
inline constexpr AcquisitionSource kAcquisitionSources[] = {AcquisitionSource::friend_,  AcquisitionSource::instagram,
                                                            AcquisitionSource::facebook, AcquisitionSource::tiktok,
                                                            AcquisitionSource::shop,     AcquisitionSource::other};
// The wire word: the value's name ("friend", "instagram", ...).
const char* wireWordOf(AcquisitionSource source);
