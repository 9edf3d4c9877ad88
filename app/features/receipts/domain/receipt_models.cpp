/*
 * Maps the JSON of a payment receipt to its records through one field table each, and derives the
 * amendment time, the discount and the forgiven-only case. The tables name the JSON keys and say
 * which fields are required, optional or have a default. The derived values are computed on each
 * call, not stored.
 */
#include "app/features/receipts/domain/receipt_models.h"

namespace {
using rec::def;
using rec::opt;
using rec::req;
using rec::word;

// An unusable type has Fail as its fallback, whereas the direction in the next table falls back to
// settledUp.
const auto kReceiptDebt = std::tuple{
    req("id", &ReceiptDebt::id),
    req("reference", &ReceiptDebt::reference),
    req("title", &ReceiptDebt::title),
    word("type", &ReceiptDebt::type, Fail{}, Fail{}),
    opt("type_label", &ReceiptDebt::typeLabel),
    req("currency", &ReceiptDebt::currency),
};
const auto kRemainingAfter = std::tuple{
    req("amount", &RemainingAfter::amount),
    word("direction", &RemainingAfter::direction, RemainingDirection::settledUp, RemainingDirection::settledUp),
};
const auto kReceiptAllocation = std::tuple{
    req("seq", &ReceiptAllocation::seq),
    opt("due_date", &ReceiptAllocation::dueDate),
    req("amount", &ReceiptAllocation::amount),
};
const auto kReceipt = std::tuple{
    req("receipt_number", &Receipt::receiptNumber),
    req("debt", &Receipt::debt),
    req("entry_id", &Receipt::entryId),
    def("is_down_payment", &Receipt::isDownPayment),
    req("payer", &Receipt::payer),
    req("receiver", &Receipt::receiver),
    req("amount", &Receipt::amount),
    opt("paid_amount", &Receipt::paidAmount),
    opt("discount_amount", &Receipt::discountAmount),
    req("occurred_at", &Receipt::occurredAt),
    opt("confirmed_at", &Receipt::confirmedAt),
    opt("confirmed_by", &Receipt::confirmedBy),
    req("remaining_after", &Receipt::remainingAfter),
    def("allocation", &Receipt::allocation),
    opt("note", &Receipt::note),
    opt("amended", &Receipt::amended),
    req("qr_payload", &Receipt::qrPayload),
    opt("generated_at", &Receipt::generatedAt),
};
}  // namespace

KV_RECORD_IMPL(ReceiptDebt, kReceiptDebt)
KV_RECORD_IMPL(RemainingAfter, kRemainingAfter)
KV_RECORD_IMPL(ReceiptAllocation, kReceiptAllocation)
KV_RECORD_IMPL(Receipt, kReceipt)

std::optional<fw::Instant> Receipt::amendedAt() const {
    if (!amended) return std::nullopt;
    const auto it = amended->value.find("at");
    // A missing or non-text time counts as never amended, which gives 0 in the cached file's name.
    // A text that is not a timestamp throws instead.
    if (it == amended->value.end() || !it->is_string()) return std::nullopt;
    return JsonReader(amended->value, QStringLiteral("$.amended")).instant("at");
}

// Without a discount the zero is in the receipt's own currency, so callers need no empty case.
Money Receipt::discount() const { return discountAmount ? *discountAmount : Money(0, amount.currency); }

// True when a discount settled the entry and no money was paid. Paid 0 with discount 500 is true;
// paid 300 with discount 200 is false; without a discount it is false even for a zero payment.
bool Receipt::isForgiveOnly() const {
    if (discount().amount <= 0) return false;
    // Without a separate paid amount, the receipt's amount stands for what was paid.
    return (paidAmount ? paidAmount->amount : amount.amount) == 0;
}
