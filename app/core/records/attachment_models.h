#pragma once
// Photos on a debt or an entry, and the answer of an upload.
#include "app/core/records/friend_models.h"

#define KV_ATTACHMENT_STATUS(X, E) \
    X(E, uploaded, "uploaded") X(E, proposed, "proposed") X(E, attached, "attached") X(E, discarded, "discarded")
KV_WIRE_ENUM(AttachmentStatus, KV_ATTACHMENT_STATUS)

struct Attachment {
    QString id;
    AttachmentStatus status = AttachmentStatus::attached;
    std::optional<QString> url;
    std::optional<QString> thumbnailUrl;
    // Absent: the addresses do not expire.
    std::optional<fw::Instant> urlsExpireAt;
    qint64 width = 0;
    qint64 height = 0;
    std::optional<PublicUser> uploadedBy;
    std::optional<QString> entryId;
    std::optional<fw::Instant> removedAt;
    std::optional<fw::Instant> createdAt;

    // The signed addresses must be fetched again: they expire within the next 60 s or have expired.
    bool urlsExpired(fw::Instant now) const;

    KV_RECORD(Attachment)
};

struct UploadedImage {
    QString uploadId;
    std::optional<QString> url;
    std::optional<QString> thumbnailUrl;
    std::optional<fw::Instant> urlsExpireAt;

    KV_RECORD(UploadedImage)
};
