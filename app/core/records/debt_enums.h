#pragma once
// The enumerations of the debt records with their wire words, in declaration order. Matching is exact and
// case-sensitive. Stored names (the outbox's) are a separate matter and live with their store.
#include "app/core/records/record_fields.h"

#define KV_DEBT_TYPE(X, E) X(E, oneTime, "one_time") X(E, open, "open") X(E, installment, "installment")
KV_WIRE_ENUM(DebtType, KV_DEBT_TYPE)

// clang-format off
#define KV_DEBT_STATUS(X, E) \
    X(E, pending, "pending") X(E, active, "active") X(E, settled, "settled") X(E, rejected, "rejected") \
    X(E, cancelled, "cancelled") X(E, deleted, "deleted")
// clang-format on
KV_WIRE_ENUM(DebtStatus, KV_DEBT_STATUS)

#define KV_DEBT_ROLE(X, E) X(E, lender, "lender") X(E, borrower, "borrower")
KV_WIRE_ENUM(DebtRole, KV_DEBT_ROLE)

#define KV_BALANCE_DIRECTION(X, E) \
    X(E, theyOweMe, "they_owe_me") X(E, iOweThem, "i_owe_them") X(E, settledUp, "settled_up")
KV_WIRE_ENUM(BalanceDirection, KV_BALANCE_DIRECTION)

// clang-format off
#define KV_READ_ONLY_REASON(X, E) \
    X(E, notFriends, "NOT_FRIENDS") X(E, counterpartyDeleted, "COUNTERPARTY_DELETED") \
    X(E, debtClosed, "DEBT_CLOSED") X(E, debtDeleted, "DEBT_DELETED") X(E, debtArchived, "DEBT_ARCHIVED")
// clang-format on
KV_WIRE_ENUM(ReadOnlyReason, KV_READ_ONLY_REASON)

// clang-format off
#define KV_INVITATION_STATE(X, E) \
    X(E, pending, "pending") X(E, claimed, "claimed") X(E, linked, "linked") X(E, revoked, "revoked") \
    X(E, neverJoined, "never_joined")
// clang-format on
KV_WIRE_ENUM(InvitationState, KV_INVITATION_STATE)

#define KV_PROMISE_STATE(X, E) X(E, upcoming, "upcoming") X(E, today, "today") X(E, passed, "passed")
KV_WIRE_ENUM(PromiseState, KV_PROMISE_STATE)

// clang-format off
#define KV_INSTALLMENT_STATUS(X, E) \
    X(E, paid, "paid") X(E, current, "current") X(E, upcoming, "upcoming") X(E, shortCarried, "short_carried") \
    X(E, missedCarried, "missed_carried") X(E, overdue, "overdue") X(E, rescheduled, "rescheduled")
// clang-format on
KV_WIRE_ENUM(InstallmentStatus, KV_INSTALLMENT_STATUS)

// clang-format off
#define KV_DEBT_TRANSFER_STATUS(X, E) \
    X(E, pending, "pending") X(E, accepted, "accepted") X(E, rejected, "rejected") X(E, cancelled, "cancelled")
// clang-format on
KV_WIRE_ENUM(DebtTransferStatus, KV_DEBT_TRANSFER_STATUS)

#define KV_ENTRY_KIND(X, E) X(E, charge, "charge") X(E, payment, "payment")
KV_WIRE_ENUM(EntryKind, KV_ENTRY_KIND)

// clang-format off
#define KV_ENTRY_STATUS(X, E) \
    X(E, pending, "pending") X(E, confirmed, "confirmed") X(E, rejected, "rejected") X(E, withdrawn, "withdrawn") \
    X(E, deleted, "deleted")
// clang-format on
KV_WIRE_ENUM(EntryStatus, KV_ENTRY_STATUS)

#define KV_ENTRY_SOURCE(X, E) X(E, app, "app") X(E, paymentQr, "payment_qr")
KV_WIRE_ENUM(EntrySource, KV_ENTRY_SOURCE)

#define KV_MONEY_FLOW(X, E) X(E, incoming, "in") X(E, outgoing, "out")
KV_WIRE_ENUM(MoneyFlow, KV_MONEY_FLOW)
