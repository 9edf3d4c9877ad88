/*
 * Ties the JSON keys of a payment code and of a paid answer to their struct fields, and computes
 * the time a code has left. Each tuple is the field table that KV_RECORD_IMPL takes for its
 * record.
 */
#include "app/core/debts/domain/payment_qr_models.h"

namespace {
using rec::opt;
using rec::req;
using rec::word;

const auto kPaymentQrCode = std::tuple{
    req("id", &PaymentQrCode::id),
    opt("url", &PaymentQrCode::url),
    word("status", &PaymentQrCode::status, Fail{}, PaymentQrStatus::expired),
    req("amount", &PaymentQrCode::amount),
    opt("discount_amount", &PaymentQrCode::discountAmount),
    req("expires_at", &PaymentQrCode::expiresAt),
    opt("used_at", &PaymentQrCode::usedAt),
    opt("entry_id", &PaymentQrCode::entryId),
    req("debt", &PaymentQrCode::debt),
    req("payer", &PaymentQrCode::payer),
};
const auto kPaidByQr = std::tuple{
    req("entry", &PaidByQr::entry),
    req("debt", &PaidByQr::debt),
};
}  // namespace

KV_RECORD_IMPL(PaymentQrCode, kPaymentQrCode)
KV_RECORD_IMPL(PaidByQr, kPaidByQr)

fw::Instant::Duration PaymentQrCode::remaining(fw::Instant now) const {
    const auto left = expiresAt - now;
    // Thirty seconds past the expiry gives zero, not minus thirty. The status is not looked at, so
    // a used code can still show time left.
    return left < fw::Instant::Duration::zero() ? fw::Instant::Duration::zero() : left;
}
