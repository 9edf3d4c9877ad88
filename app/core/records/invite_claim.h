#pragma once
// What claiming an invite code gives: the debt it carried, or the transfer of a debt to the claimer.
#include "app/core/records/debt_models.h"

#include <QString>
#include <any>
#include <variant>

// How a code reached the app; sent by its name.
enum class InviteClaimMethod { referrer, paste, code, link, manual };
const char* wireNameOf(InviteClaimMethod method);

struct ClaimedDebt {
    Debt debt;
    bool operator==(const ClaimedDebt&) const = default;
};
struct ClaimedTransfer {
    DebtTransfer transfer;
    bool operator==(const ClaimedTransfer&) const = default;
};
using InviteClaim = std::variant<ClaimedDebt, ClaimedTransfer>;

// A data whose "transfer" is an object is a claimed transfer (read from that object); anything else is the
// claimed debt, read from the whole data.
InviteClaim inviteClaimFromJson(const JsonReader& reader);

// The claimed record's page: "/debts/<id>" or "/debt-transfers/<id>".
QString claimLocation(const InviteClaim& claim);
// The record that page takes: the Debt or the DebtTransfer.
std::any claimRecord(const InviteClaim& claim);
