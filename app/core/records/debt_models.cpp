/*
 * Maps the debt, entry, installment and transfer records to their JSON keys, then defines the few
 * values derived from them. The tables hold only keys, member pointers and fallbacks, and the
 * KV_RECORD_IMPL block ties each one to its struct. A word field takes two fallbacks, and Fail{}
 * in either place means that case is an error instead of a value. The methods at the end work on
 * the members alone, cache nothing and change nothing, so they can be called in any order once a
 * record is filled.
 */
#include "app/core/records/debt_models.h"

#include <algorithm>

namespace {
using rec::def;
using rec::opt;
using rec::optWord;
using rec::req;
using rec::word;

// total_discount is the one optional amount here. A reader must treat its absence separately,
// while the other amounts can be used directly.
const auto kBalance = std::tuple{
    word("direction", &Balance::direction, BalanceDirection::settledUp, Fail{}),
    req("remaining", &Balance::remaining),
    req("total_lent", &Balance::totalLent),
    req("total_repaid", &Balance::totalRepaid),
    opt("total_discount", &Balance::totalDiscount),
    req("pending_in", &Balance::pendingIn),
    req("pending_out", &Balance::pendingOut),
};
// The two fallbacks for state differ, pending and revoked, so swapping them would change how an
// invitation reads without any compile error.
const auto kDebtInvitation = std::tuple{
    word("state", &DebtInvitation::state, InvitationState::pending, InvitationState::revoked),
    opt("label", &DebtInvitation::label),
    opt("previous_label", &DebtInvitation::previousLabel),
    opt("code", &DebtInvitation::code),
    opt("url", &DebtInvitation::url),
    opt("share_text", &DebtInvitation::shareText),
    opt("expires_at", &DebtInvitation::expiresAt),
    def("is_expired", &DebtInvitation::isExpired),
    opt("claimed_at", &DebtInvitation::claimedAt),
};
// Both fallbacks for state are upcoming, so this field has no Fail{} case; only date is required.
const auto kDebtPromise = std::tuple{
    req("date", &DebtPromise::date),
    opt("amount", &DebtPromise::amount),
    opt("note", &DebtPromise::note),
    word("state", &DebtPromise::state, PromiseState::upcoming, PromiseState::upcoming),
    def("by_me", &DebtPromise::byMe),
    opt("created_at", &DebtPromise::createdAt),
};
// The key "default" is a C++ keyword and cannot name a member, so the value lives in startsOn.
// Renaming the member must leave the key alone, or stored copies no longer match.
const auto kAutoAccept = std::tuple{
    def("mine", &AutoAccept::mine),
    def("theirs", &AutoAccept::theirs),
    def("default", &AutoAccept::startsOn, "startsOn"),
};
// The charge flags use opt, not def, because def would need a plain bool and lose the difference
// between absent and false.
const auto kNeedsApproval = std::tuple{
    def("payment", &NeedsApproval::payment),
    opt("charge_i_gave", &NeedsApproval::chargeIGave),
    opt("charge_i_received", &NeedsApproval::chargeIReceived),
};
// Flags use def, while the limits and reasons use opt or optWord. An absent max_payment or
// max_forgive therefore means no limit was given, which is not the same as a limit of zero. Both
// reason keys share the ReadOnlyReason words, so a new word in that enum applies to both.
const auto kDebtPermissions = std::tuple{
    def("can_accept", &DebtPermissions::canAccept),
    def("can_reject", &DebtPermissions::canReject),
    def("can_cancel", &DebtPermissions::canCancel),
    def("can_edit_directly", &DebtPermissions::canEditDirectly),
    def("can_add_payment", &DebtPermissions::canAddPayment),
    def("can_add_charge", &DebtPermissions::canAddCharge),
    def("can_request_edit", &DebtPermissions::canRequestEdit),
    def("can_request_delete", &DebtPermissions::canRequestDelete),
    def("can_reschedule", &DebtPermissions::canReschedule),
    def("can_close", &DebtPermissions::canClose),
    def("can_request_due_date_extension", &DebtPermissions::canRequestDueDateExtension),
    def("can_add_attachments", &DebtPermissions::canAddAttachments),
    def("can_request_attachment_change", &DebtPermissions::canRequestAttachmentChange),
    def("can_remind", &DebtPermissions::canRemind),
    opt("remind_available_at", &DebtPermissions::remindAvailableAt),
    def("can_receive_by_qr", &DebtPermissions::canReceiveByQr),
    def("can_promise", &DebtPermissions::canPromise),
    def("can_set_auto_accept", &DebtPermissions::canSetAutoAccept),
    def("can_share_invite", &DebtPermissions::canShareInvite),
    def("can_edit_label", &DebtPermissions::canEditLabel),
    def("can_link_to_friend", &DebtPermissions::canLinkToFriend),
    def("can_delete", &DebtPermissions::canDelete),
    def("can_reject_claim", &DebtPermissions::canRejectClaim),
    def("can_archive", &DebtPermissions::canArchive),
    def("can_unarchive", &DebtPermissions::canUnarchive),
    def("can_transfer", &DebtPermissions::canTransfer),
    optWord("read_only_reason", &DebtPermissions::readOnlyReason, true),
    optWord("change_blocked_reason", &DebtPermissions::changeBlockedReason, true),
    opt("max_payment", &DebtPermissions::maxPayment),
    def("can_forgive", &DebtPermissions::canForgive),
    opt("max_forgive", &DebtPermissions::maxForgive),
    def("needs_approval", &DebtPermissions::needsApproval),
};
const auto kEntryPermissions = std::tuple{
    def("can_confirm", &EntryPermissions::canConfirm),
    def("can_reject", &EntryPermissions::canReject),
    def("can_withdraw", &EntryPermissions::canWithdraw),
    def("can_edit_directly", &EntryPermissions::canEditDirectly),
    def("can_request_edit", &EntryPermissions::canRequestEdit),
    def("can_request_delete", &EntryPermissions::canRequestDelete),
    def("can_add_attachments", &EntryPermissions::canAddAttachments),
    def("can_request_attachment_change", &EntryPermissions::canRequestAttachmentChange),
};
const auto kCoveredBy = std::tuple{
    req("entry_id", &CoveredBy::entryId),
    req("amount", &CoveredBy::amount),
};
// The amounts are each read from their own key; nothing here derives amount_due from amount and
// carried_in, or remaining from paid_toward. Code that changes one of them in memory must update
// the others itself.
const auto kInstallment = std::tuple{
    req("seq", &Installment::seq),
    req("due_date", &Installment::dueDate),
    req("amount", &Installment::amount),
    req("carried_in", &Installment::carriedIn),
    req("amount_due", &Installment::amountDue),
    req("paid_toward", &Installment::paidToward),
    req("remaining", &Installment::remaining),
    word("status", &Installment::status, Fail{}, InstallmentStatus::upcoming),
    def("covered_by", &Installment::coveredBy),
};
// A shorter form of Installment with a more lenient status: it has a value for both fallbacks,
// where Installment has Fail{} in the first place.
const auto kNextInstallment = std::tuple{
    req("seq", &NextInstallment::seq),
    req("due_date", &NextInstallment::dueDate),
    req("amount_due", &NextInstallment::amountDue),
    req("remaining", &NextInstallment::remaining),
    word("status", &NextInstallment::status, InstallmentStatus::current, InstallmentStatus::upcoming),
};
// Only next and remaining can be absent; the counts are plain numbers that start at zero.
const auto kInstallmentsSummary = std::tuple{
    opt("next", &InstallmentsSummary::next),
    def("revision", &InstallmentsSummary::revision),
    def("paid_count", &InstallmentsSummary::paidCount),
    def("total_count", &InstallmentsSummary::totalCount),
    opt("remaining", &InstallmentsSummary::remaining),
    def("has_missed_installments", &InstallmentsSummary::hasMissedInstallments),
};
const auto kTransferBalance = std::tuple{
    word("direction", &TransferBalance::direction, BalanceDirection::settledUp, Fail{}),
    req("remaining", &TransferBalance::remaining),
};
// id is optional although reference and title are required, so a transfer can be shown without an
// id. Code that opens the debt must check id first.
const auto kTransferDebt = std::tuple{
    opt("id", &TransferDebt::id),
    req("reference", &TransferDebt::reference),
    req("title", &TransferDebt::title),
    word("type", &TransferDebt::type, Fail{}, Fail{}),
    req("currency", &TransferDebt::currency),
    opt("principal", &TransferDebt::principal),
    req("balance", &TransferDebt::balance),
};
const auto kTransferInvite = std::tuple{
    opt("label", &TransferInvite::label),
    opt("code", &TransferInvite::code),
    opt("url", &TransferInvite::url),
    opt("share_text", &TransferInvite::shareText),
    opt("expires_at", &TransferInvite::expiresAt),
    def("is_expired", &TransferInvite::isExpired),
};
// to_user and invite are both optional and nothing here demands that one of them is present, which
// is why newPersonName() has a last resort.
const auto kDebtTransfer = std::tuple{
    req("id", &DebtTransfer::id),
    word("status", &DebtTransfer::status, DebtTransferStatus::pending, DebtTransferStatus::cancelled),
    req("requested_by", &DebtTransfer::requestedBy),
    req("from_user", &DebtTransfer::fromUser),
    opt("to_user", &DebtTransfer::toUser),
    req("debt", &DebtTransfer::debt),
    opt("invite", &DebtTransfer::invite),
    req("created_at", &DebtTransfer::createdAt),
    opt("responded_at", &DebtTransfer::respondedAt),
};
// Type and status have Fail{} for both fallbacks, so a debt is never read with a guessed type or
// status. The optional nested records keep "not sent" apart from "sent with default contents"; a
// missing permissions object, for example, differs from one whose flags are all false.
const auto kDebt = std::tuple{
    req("id", &Debt::id),
    req("reference", &Debt::reference),
    word("type", &Debt::type, Fail{}, Fail{}),
    req("currency", &Debt::currency),
    req("title", &Debt::title),
    opt("note", &Debt::note),
    word("status", &Debt::status, Fail{}, Fail{}),
    req("version", &Debt::version),
    opt("principal", &Debt::principal),
    opt("down_payment", &Debt::downPayment),
    opt("due_date", &Debt::dueDate),
    opt("original_due_date", &Debt::originalDueDate),
    def("extensions_count", &Debt::extensionsCount),
    opt("next_due_date", &Debt::nextDueDate),
    opt("next_due_amount", &Debt::nextDueAmount),
    def("is_overdue", &Debt::isOverdue),
    def("has_missed_installments", &Debt::hasMissedInstallments),
    optWord("my_role", &Debt::myRole, true),
    def("created_by_me", &Debt::createdByMe),
    req("other_party", &Debt::otherParty),
    def("awaiting_join", &Debt::awaitingJoin),
    opt("invitation", &Debt::invitation),
    req("balance", &Debt::balance),
    def("can_receive_by_qr", &Debt::canReceiveByQr),
    opt("auto_accept", &Debt::autoAccept),
    opt("permissions", &Debt::permissions),
    opt("installments_summary", &Debt::installmentsSummary),
    def("attachments", &Debt::attachments),
    opt("pending_change_request", &Debt::pendingChangeRequest),
    opt("promise", &Debt::promise),
    opt("archived_at", &Debt::archivedAt),
    opt("transfer", &Debt::transfer),
    opt("accepted_at", &Debt::acceptedAt),
    opt("settled_at", &Debt::settledAt),
    opt("deleted_at", &Debt::deletedAt),
    req("created_at", &Debt::createdAt),
};
const auto kAllocation = std::tuple{
    req("seq", &Allocation::seq),
    req("amount", &Allocation::amount),
};
const auto kDebtRef = std::tuple{
    req("id", &DebtRef::id),
    req("reference", &DebtRef::reference),
    req("title", &DebtRef::title),
    word("type", &DebtRef::type, Fail{}, Fail{}),
    req("currency", &DebtRef::currency),
};
// The words that decide what an entry means, kind, status and direction, have Fail{} in both
// places. Only source has a value for both, app. Permissions uses def here but opt in the Debt
// table, so an entry has a permissions object even when none was sent.
const auto kEntry = std::tuple{
    req("id", &Entry::id),
    word("kind", &Entry::kind, Fail{}, Fail{}),
    def("is_principal", &Entry::isPrincipal),
    def("is_down_payment", &Entry::isDownPayment),
    word("status", &Entry::status, Fail{}, Fail{}),
    word("source", &Entry::source, EntrySource::app, EntrySource::app),
    def("auto_accepted", &Entry::autoAccepted),
    def("recorded_after_deletion", &Entry::recordedAfterDeletion),
    req("version", &Entry::version),
    req("amount", &Entry::amount),
    opt("paid_amount", &Entry::paidAmount),
    opt("discount_amount", &Entry::discountAmount),
    word("direction", &Entry::direction, Fail{}, Fail{}),
    req("from_user", &Entry::fromUser),
    req("to_user", &Entry::toUser),
    def("created_by_me", &Entry::createdByMe),
    req("occurred_at", &Entry::occurredAt),
    opt("note", &Entry::note),
    opt("reject_reason", &Entry::rejectReason),
    opt("amended_at", &Entry::amendedAt),
    opt("pending_change_request", &Entry::pendingChangeRequest),
    def("attachments", &Entry::attachments),
    def("permissions", &Entry::permissions),
    def("allocation", &Entry::allocation),
    opt("debt", &Entry::debt),
    req("created_at", &Entry::createdAt),
};
// The long JSON keys map to short member names, and the third argument repeats the member name
// because it differs from the key.
const auto kPendingActions = std::tuple{
    def("debts_awaiting_acceptance", &PendingActions::debts, "debts"),
    def("entries_awaiting_confirmation", &PendingActions::entries, "entries"),
    def("change_requests_awaiting_response", &PendingActions::changeRequests, "changeRequests"),
    def("transfers_awaiting_answer", &PendingActions::transfers, "transfers"),
};
// Here "debts" is a map of counts, not a list of Debt records as in PendingActions.
const auto kFriendSummary = std::tuple{
    req("user", &FriendSummary::user),
    def("is_friend", &FriendSummary::isFriend),
    def("balances", &FriendSummary::balances),
    def("debts", &FriendSummary::debts),
};
}  // namespace

// Each line needs its table defined above it. A record gets one line, and a table passed to the
// wrong struct would name the wrong members.
KV_RECORD_IMPL(Balance, kBalance)
KV_RECORD_IMPL(DebtInvitation, kDebtInvitation)
KV_RECORD_IMPL(DebtPromise, kDebtPromise)
KV_RECORD_IMPL(AutoAccept, kAutoAccept)
KV_RECORD_IMPL(NeedsApproval, kNeedsApproval)
KV_RECORD_IMPL(DebtPermissions, kDebtPermissions)
KV_RECORD_IMPL(EntryPermissions, kEntryPermissions)
KV_RECORD_IMPL(CoveredBy, kCoveredBy)
KV_RECORD_IMPL(Installment, kInstallment)
KV_RECORD_IMPL(NextInstallment, kNextInstallment)
KV_RECORD_IMPL(InstallmentsSummary, kInstallmentsSummary)
KV_RECORD_IMPL(TransferBalance, kTransferBalance)
KV_RECORD_IMPL(TransferDebt, kTransferDebt)
KV_RECORD_IMPL(TransferInvite, kTransferInvite)
KV_RECORD_IMPL(DebtTransfer, kDebtTransfer)
KV_RECORD_IMPL(Debt, kDebt)
KV_RECORD_IMPL(Allocation, kAllocation)
KV_RECORD_IMPL(DebtRef, kDebtRef)
KV_RECORD_IMPL(Entry, kEntry)
KV_RECORD_IMPL(PendingActions, kPendingActions)
KV_RECORD_IMPL(FriendSummary, kFriendSummary)

QString ScheduleItem::toString() const {
    // The amount prints as raw minor units, without currency or digit grouping: 25000 appears as
    // "amount: 25000".
    return QStringLiteral("ScheduleItem(dueDate: ") + isoDate(dueDate) + QStringLiteral(", amount: ") +
           QString::number(amount) + u')';
}

QString DebtTransfer::newPersonName() const {
    // A known user wins even if the name is empty; the label is not tried in that case.
    if (toUser) return toUser->name;
    // Both the invite and its label can be absent, so the invite is tested first and the label
    // after it.
    if (invite && invite->label) return *invite->label;
    return QString();
}

std::optional<double> Debt::progress() const {
    // An absent principal counts as 0 and so falls under the p < 1 test below.
    const qint64 p = principal ? principal->amount : 0;
    // The p < 1 test must come before the division, since it keeps out a zero or negative divisor.
    if (type == DebtType::open || p < 1 || status == DebtStatus::pending) return std::nullopt;
    // Converting to double first avoids integer division, which would give 0 for any part payment.
    // With a principal of 1000, 250 repaid gives 0.25 and 1200 repaid is held at 1.0; a negative
    // total gives 0.0. Only the numbers are compared, so both amounts must be in the same
    // currency.
    return std::clamp(double(balance.totalRepaid.amount) / double(p), 0.0, 1.0);
}

// hasDiscount() and isForgiveOnly() both go through here, so an absent discount and a discount of
// zero look the same to them.
Money Entry::discount() const { return discountAmount ? *discountAmount : Money(0, amount.currency); }

bool Entry::isForgiveOnly() const {
    // A zero or negative discount ends the test, so an entry with nothing paid and nothing
    // forgiven is not forgive-only.
    if (discount().amount <= 0) return false;
    // paidAmount replaces amount whenever it is present, even at 0. With a discount of 500 and an
    // amount of 500, a paidAmount of 0 gives true, but an absent paidAmount gives false because
    // 500 is then taken as cash.
    return (paidAmount ? paidAmount->amount : amount.amount) == 0;
}
