/*
 * Maps the change request structs to their JSON keys and finds the proposed due date among a
 * request's field changes. Each table pairs keys with member pointers, and the KV_RECORD_IMPL
 * lines at the end join a table to its struct, so a new member needs a table entry to travel.
 * Plain members are listed with req, def or word, and std::optional members with opt or optWord.
 * Table order is also the order in which the keys are written.
 */
#include "app/core/records/change_models.h"

namespace {
// One table serves both debt and entry targets, so only id is required; check each other member
// before use.
const auto kChangeTarget = std::tuple{
    rec::req("id", &ChangeTarget::id),
    rec::optWord("kind", &ChangeTarget::kind, false),
    rec::opt("amount", &ChangeTarget::amount),
    rec::opt("paid_amount", &ChangeTarget::paidAmount),
    rec::opt("discount_amount", &ChangeTarget::discountAmount),
    rec::opt("occurred_at", &ChangeTarget::occurredAt),
    rec::optWord("direction", &ChangeTarget::direction, false),
};
const auto kChangeField = std::tuple{
    rec::req("field", &ChangeField::field),
    rec::opt("from", &ChangeField::from),
    rec::opt("to", &ChangeField::to),
};
const auto kChangePermissions = std::tuple{
    rec::def("can_accept", &ChangePermissions::canAccept),
    rec::def("can_reject", &ChangePermissions::canReject),
    rec::def("can_cancel", &ChangePermissions::canCancel),
};
const auto kScheduleRow = std::tuple{
    rec::req("seq", &ScheduleRow::seq),
    rec::req("due_date", &ScheduleRow::dueDate),
    rec::req("amount", &ScheduleRow::amount),
};
const auto kScheduleProposal = std::tuple{
    rec::req("remaining", &ScheduleProposal::remaining),
    rec::def("revision", &ScheduleProposal::revision),
    rec::def("current", &ScheduleProposal::current),
    rec::def("proposed", &ScheduleProposal::proposed),
};
// Both fallbacks for status are active, while type has Fail{} in both places. The full Debt table
// is stricter and gives Fail{} twice for status as well.
const auto kChangeDebt = std::tuple{
    rec::req("id", &ChangeDebt::id),
    rec::req("reference", &ChangeDebt::reference),
    rec::req("title", &ChangeDebt::title),
    rec::word("type", &ChangeDebt::type, Fail{}, Fail{}),
    rec::req("currency", &ChangeDebt::currency),
    rec::word("status", &ChangeDebt::status, DebtStatus::active, DebtStatus::active),
    rec::opt("other_party", &ChangeDebt::otherParty),
};
// Keys are described one by one with no check across them, so a failed status may come without
// failure_code, and reject_reason may come with any status.
const auto kChangeRequest = std::tuple{
    rec::req("id", &ChangeRequest::id),
    rec::word("action", &ChangeRequest::action, Fail{}, ChangeAction::edit),
    rec::word("target_type", &ChangeRequest::targetType, Fail{}, Fail{}),
    rec::opt("target", &ChangeRequest::target),
    rec::def("target_version", &ChangeRequest::targetVersion),
    rec::word("status", &ChangeRequest::status, Fail{}, ChangeStatus::pending),
    rec::req("requested_by", &ChangeRequest::requestedBy),
    rec::def("requested_by_me", &ChangeRequest::requestedByMe),
    rec::def("changes", &ChangeRequest::changes),
    rec::opt("schedule", &ChangeRequest::schedule),
    rec::def("attachments", &ChangeRequest::attachments),
    rec::opt("reason", &ChangeRequest::reason),
    rec::opt("reject_reason", &ChangeRequest::rejectReason),
    rec::opt("failure_code", &ChangeRequest::failureCode),
    rec::opt("failure_message", &ChangeRequest::failureMessage),
    rec::opt("responded_at", &ChangeRequest::respondedAt),
    rec::req("created_at", &ChangeRequest::createdAt),
    rec::def("permissions", &ChangeRequest::permissions),
    rec::opt("debt", &ChangeRequest::debt),
};
}  // namespace

KV_RECORD_IMPL(ChangeTarget, kChangeTarget)
KV_RECORD_IMPL(ChangeField, kChangeField)
KV_RECORD_IMPL(ChangePermissions, kChangePermissions)
KV_RECORD_IMPL(ScheduleRow, kScheduleRow)
KV_RECORD_IMPL(ScheduleProposal, kScheduleProposal)
KV_RECORD_IMPL(ChangeDebt, kChangeDebt)
KV_RECORD_IMPL(ChangeRequest, kChangeRequest)

std::optional<RawJson> ChangeRequest::proposed() const {
    // The first match ends the search, even if its new value is absent. With changes to amount,
    // then due_date to A, then due_date to B, the result is A.
    for (const auto& c : changes)
        if (c.field == QLatin1String("due_date")) return c.to;
    // Callers get the same empty result for no due_date change and for one without a new value.
    return std::nullopt;
}
