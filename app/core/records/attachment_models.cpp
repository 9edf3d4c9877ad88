/*
 * Ties the JSON keys of the two photo records to their members in constant tables, which are
 * handed to KV_RECORD_IMPL, and decides when the signed addresses are due for renewal.
 */
#include "app/core/records/attachment_models.h"

namespace {
// The id goes in through rec::req, while the addresses and dates go through rec::opt into optional
// members.
const auto kAttachment = std::tuple{
    rec::req("id", &Attachment::id),
    rec::word("status", &Attachment::status, AttachmentStatus::attached, AttachmentStatus::attached),
    rec::opt("url", &Attachment::url),
    rec::opt("thumbnail_url", &Attachment::thumbnailUrl),
    rec::opt("urls_expire_at", &Attachment::urlsExpireAt),
    rec::def("width", &Attachment::width),
    rec::def("height", &Attachment::height),
    rec::opt("uploaded_by", &Attachment::uploadedBy),
    rec::opt("entry_id", &Attachment::entryId),
    rec::opt("removed_at", &Attachment::removedAt),
    rec::opt("created_at", &Attachment::createdAt),
};
const auto kUploadedImage = std::tuple{
    rec::req("upload_id", &UploadedImage::uploadId),
    rec::opt("url", &UploadedImage::url),
    rec::opt("thumbnail_url", &UploadedImage::thumbnailUrl),
    rec::opt("urls_expire_at", &UploadedImage::urlsExpireAt),
};
}  // namespace

KV_RECORD_IMPL(Attachment, kAttachment)
KV_RECORD_IMPL(UploadedImage, kUploadedImage)

bool Attachment::urlsExpired(fw::Instant now) const {
    if (!urlsExpireAt) return false;
    // The bound is inclusive: at 12:00:00 an expiry of 12:01:00 counts as expired, one of 12:01:01
    // does not.
    return !(*urlsExpireAt > now + std::chrono::seconds(60));
}
