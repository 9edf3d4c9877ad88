/*
 * Lists the record's fields once, in order, and generates its JSON reader, JSON writer, text and
 * hash from that list.
 */
#include "app/core/records/qr_code_info.h"

namespace {
const auto kQrCodeInfo = std::tuple{
    rec::req("qr_token", &QrCodeInfo::qrToken),
    rec::req("payload", &QrCodeInfo::payload),
    rec::req("name", &QrCodeInfo::name),
    rec::opt("username", &QrCodeInfo::username),
    rec::opt("avatar_url", &QrCodeInfo::avatarUrl),
    rec::def("account_type", &QrCodeInfo::accountType),
};
}  // namespace

KV_RECORD_IMPL(QrCodeInfo, kQrCodeInfo)
