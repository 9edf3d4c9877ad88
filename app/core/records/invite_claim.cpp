/*
 * Sorts a claim's answer into a debt or a transfer, then derives the page address and the record
 * for that page from the same alternative, so the two match when taken from one claim.
 */
#include "app/core/records/invite_claim.h"

#include "app/core/routing/routes.h"

const char* wireNameOf(InviteClaimMethod method) {
    switch (method) {
    case InviteClaimMethod::referrer: return "referrer";
    case InviteClaimMethod::paste: return "paste";
    case InviteClaimMethod::code: return "code";
    case InviteClaimMethod::link: return "link";
    case InviteClaimMethod::manual: return "manual";
    }
    // Reached only by a value outside the enumerators.
    return "link";
}

InviteClaim inviteClaimFromJson(const JsonReader& reader) {
    const auto& raw = reader.raw();
    if (const auto it = raw.find("transfer"); it != raw.end() && it->is_object())
        return ClaimedTransfer{DebtTransfer::fromJson(reader.object("transfer"))};
    return ClaimedDebt{Debt::fromJson(reader)};
}

QString claimLocation(const InviteClaim& claim) {
    if (const auto* t = std::get_if<ClaimedTransfer>(&claim)) return Routes::debtTransfer(t->transfer.id);
    return Routes::debt(std::get<ClaimedDebt>(claim).debt.id);
}

std::any claimRecord(const InviteClaim& claim) {
    // The any holds the bare DebtTransfer, not its ClaimedTransfer wrapper; std::any_cast must
    // name that exact type.
    if (const auto* t = std::get_if<ClaimedTransfer>(&claim)) return t->transfer;
    return std::get<ClaimedDebt>(claim).debt;
}
