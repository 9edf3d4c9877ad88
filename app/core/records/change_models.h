/*
 * Holds one proposed change as a tree of plain value records. ChangeRequest is the root and owns
 * the other structs, directly or through a nested one, and its targetType tells whether target
 * describes a debt or an entry. Debt and Entry embed a ChangeRequest in turn, so this header
 * cannot include debt_models.h; ChangeDebt carries a short form of the debt instead.
 */
#pragma once
// Change requests: a proposed change to a debt or an entry that the other party accepts or rejects.
#include "app/core/records/attachment_models.h"
#include "app/core/records/debt_enums.h"

// clang-format off
#define KV_CHANGE_ACTION(X, E) \
    X(E, edit, "edit") X(E, delete_, "delete") X(E, reschedule, "reschedule") X(E, close, "close") \
    X(E, extendDueDate, "extend_due_date") X(E, addAttachments, "add_attachments") \
    X(E, removeAttachments, "remove_attachments")
// clang-format on
KV_WIRE_ENUM(ChangeAction, KV_CHANGE_ACTION)

// clang-format off
#define KV_CHANGE_STATUS(X, E) \
    X(E, pending, "pending") X(E, accepted, "accepted") X(E, rejected, "rejected") X(E, cancelled, "cancelled") \
    X(E, superseded, "superseded") X(E, failed, "failed")
// clang-format on
KV_WIRE_ENUM(ChangeStatus, KV_CHANGE_STATUS)

#define KV_CHANGE_TARGET_TYPE(X, E) X(E, debt, "debt") X(E, entry, "entry")
KV_WIRE_ENUM(ChangeTargetType, KV_CHANGE_TARGET_TYPE)

struct ChangeTarget {
    QString id;
    std::optional<EntryKind> kind;
    std::optional<Money> amount;
    std::optional<Money> paidAmount;
    std::optional<Money> discountAmount;
    std::optional<QDate> occurredAt;
    std::optional<MoneyFlow> direction;

    KV_RECORD(ChangeTarget)
};

// One proposed field change; the old and new values are raw JSON, read for display by parseChangeValue.
struct ChangeField {
    QString field;
    // Either side may be absent, so test before reading. ChangeRequest::proposed() hands the new
    // value on unparsed.
    std::optional<RawJson> from;
    std::optional<RawJson> to;

    KV_RECORD(ChangeField)
};

// Each flag starts false, so a freshly built object permits nothing.
struct ChangePermissions {
    bool canAccept = false;
    bool canReject = false;
    bool canCancel = false;

    KV_RECORD(ChangePermissions)
};

struct ScheduleRow {
    qint64 seq = 0;
    QDate dueDate;
    Money amount;

    KV_RECORD(ScheduleRow)
};

// Both lists start empty and are independent: nothing here pairs a current row with a proposed one
// by seq.
struct ScheduleProposal {
    Money remaining;
    // Starts at 1, as InstallmentsSummary::revision does, while ChangeRequest::targetVersion
    // starts at 0.
    qint64 revision = 1;
    QList<ScheduleRow> current;
    QList<ScheduleRow> proposed;

    KV_RECORD(ScheduleProposal)
};

struct ChangeDebt {
    QString id;
    QString reference;
    QString title;
    DebtType type = DebtType::oneTime;
    Currency currency = Currency::iqd;
    // Starts active, unlike Debt::status, which starts pending.
    DebtStatus status = DebtStatus::active;
    std::optional<PublicUser> otherParty;

    KV_RECORD(ChangeDebt)
};

struct ChangeRequest {
    QString id;
    ChangeAction action = ChangeAction::edit;
    ChangeTargetType targetType = ChangeTargetType::debt;
    // May be absent even though targetType has a value, so the type alone does not prove there is
    // a target to read.
    std::optional<ChangeTarget> target;
    qint64 targetVersion = 0;
    ChangeStatus status = ChangeStatus::pending;
    PublicUser requestedBy;
    bool requestedByMe = false;
    QList<ChangeField> changes;
    std::optional<ScheduleProposal> schedule;
    QList<Attachment> attachments;
    std::optional<QString> reason;
    std::optional<QString> rejectReason;
    std::optional<QString> failureCode;
    std::optional<QString> failureMessage;
    std::optional<fw::Instant> respondedAt;
    fw::Instant createdAt;
    ChangePermissions permissions;
    std::optional<ChangeDebt> debt;

    // The raw new value of the first "due_date" change, or none.
    std::optional<RawJson> proposed() const;

    KV_RECORD(ChangeRequest)
};
