/*
 * Models debts and their entries as value records that own their nested parts, so copying a Debt
 * copies its permissions, pending change and transfer too. Debt and Entry are the main records,
 * and PendingActions gathers lists of both with change requests and transfers. Nested records that
 * refer back to a debt use short forms, because a type cannot contain itself by value. Most values
 * are stored as read, and the few methods derive the rest on each call. ScheduleItem stands apart
 * as a local value with its own equality and hash.
 */
#pragma once
// The debt records: debts with their nested records, permissions, entries, installments, transfers, the
// pending actions and the summary of one person. Readers fail on the first bad field (with its JSON path);
// writers emit every key in field order, absent values as null, so that a stored copy reads back equal.
#include "app/core/records/attachment_models.h"
#include "app/core/records/change_models.h"
#include "app/core/records/currency_balance.h"
#include "app/core/records/debt_enums.h"
#include "app/core/records/friend_models.h"

struct Balance {
    BalanceDirection direction = BalanceDirection::settledUp;
    Money remaining;
    Money totalLent;
    Money totalRepaid;
    // Absent is not the same as zero here; test it before showing or adding it.
    std::optional<Money> totalDiscount;
    Money pendingIn;
    Money pendingOut;

    KV_RECORD(Balance)
};

struct DebtInvitation {
    InvitationState state = InvitationState::pending;
    std::optional<QString> label;
    std::optional<QString> previousLabel;
    std::optional<QString> code;
    std::optional<QString> url;
    std::optional<QString> shareText;
    std::optional<fw::Instant> expiresAt;
    // Read from its own key and not worked out from expiresAt, so it does not turn true by itself
    // as time passes.
    bool isExpired = false;
    std::optional<fw::Instant> claimedAt;

    KV_RECORD(DebtInvitation)
};

struct DebtPromise {
    QDate date;
    std::optional<Money> amount;
    std::optional<QString> note;
    PromiseState state = PromiseState::upcoming;
    bool byMe = false;
    std::optional<fw::Instant> createdAt;

    KV_RECORD(DebtPromise)
};

struct AutoAccept {
    bool mine = false;
    bool theirs = false;
    // Travels under "default".
    bool startsOn = false;

    KV_RECORD(AutoAccept)
};

// Which new entries wait for the other party; an absent charge flag stays apart from false.
struct NeedsApproval {
    // The only flag in this header that starts true: a fresh object says that payments need
    // approval.
    bool payment = true;
    std::optional<bool> chargeIGave;
    std::optional<bool> chargeIReceived;

    KV_RECORD(NeedsApproval)
};

// The flags start false, so a default object allows nothing. The exception lies in the nested
// needsApproval, whose payment flag starts true.
struct DebtPermissions {
    bool canAccept = false;
    bool canReject = false;
    bool canCancel = false;
    bool canEditDirectly = false;
    bool canAddPayment = false;
    bool canAddCharge = false;
    bool canRequestEdit = false;
    bool canRequestDelete = false;
    bool canReschedule = false;
    bool canClose = false;
    bool canRequestDueDateExtension = false;
    bool canAddAttachments = false;
    bool canRequestAttachmentChange = false;
    bool canRemind = false;
    std::optional<fw::Instant> remindAvailableAt;
    bool canReceiveByQr = false;
    bool canPromise = false;
    bool canSetAutoAccept = false;
    bool canShareInvite = false;
    bool canEditLabel = false;
    bool canLinkToFriend = false;
    bool canDelete = false;
    bool canRejectClaim = false;
    bool canArchive = false;
    bool canUnarchive = false;
    bool canTransfer = false;
    std::optional<ReadOnlyReason> readOnlyReason;
    std::optional<ReadOnlyReason> changeBlockedReason;
    // Absent means no figure was given, so do not read it as a maximum of zero.
    std::optional<Money> maxPayment;
    bool canForgive = false;
    std::optional<Money> maxForgive;
    NeedsApproval needsApproval;

    KV_RECORD(DebtPermissions)
};

struct EntryPermissions {
    bool canConfirm = false;
    bool canReject = false;
    bool canWithdraw = false;
    bool canEditDirectly = false;
    bool canRequestEdit = false;
    bool canRequestDelete = false;
    bool canAddAttachments = false;
    bool canRequestAttachmentChange = false;

    KV_RECORD(EntryPermissions)
};

struct CoveredBy {
    QString entryId;
    Money amount;

    KV_RECORD(CoveredBy)
};

struct Installment {
    qint64 seq = 0;
    QDate dueDate;
    // This and the four amounts below are stored side by side with no check that they add up.
    Money amount;
    Money carriedIn;
    Money amountDue;
    Money paidToward;
    Money remaining;
    InstallmentStatus status = InstallmentStatus::upcoming;
    QList<CoveredBy> coveredBy;

    KV_RECORD(Installment)
};

struct NextInstallment {
    qint64 seq = 0;
    QDate dueDate;
    Money amountDue;
    Money remaining;
    InstallmentStatus status = InstallmentStatus::current;

    KV_RECORD(NextInstallment)
};

struct InstallmentsSummary {
    // Can be absent while the counts and revision still hold values, so check it before reading a
    // date or amount.
    std::optional<NextInstallment> next;
    qint64 revision = 1;
    qint64 paidCount = 0;
    qint64 totalCount = 0;
    std::optional<Money> remaining;
    bool hasMissedInstallments = false;

    KV_RECORD(InstallmentsSummary)
};

// A planned schedule row of the client's own (no wire form): a due date and minor units of the debt's currency.
struct ScheduleItem {
    QDate dueDate;
    // Carries no currency of its own, so two items for debts in different currencies can compare
    // equal.
    qint64 amount = 0;

    // Compares every member, so a new member joins equality by itself but must be added to qHash
    // by hand.
    bool operator==(const ScheduleItem&) const = default;
    // Being a friend defined inside the struct, it is found by argument lookup when the item is a
    // key in QHash or QSet.
    friend size_t qHash(const ScheduleItem& s, size_t seed = 0) noexcept {
        // Uses the same two members as operator==, so equal items get equal hashes. Adding a value
        // here that equality ignores would break lookups.
        return qHashMulti(seed, s.dueDate, s.amount);
    }
    QString toString() const;
};

struct TransferBalance {
    BalanceDirection direction = BalanceDirection::settledUp;
    Money remaining;

    KV_RECORD(TransferBalance)
};

// A short form of the debt. Debt holds an optional DebtTransfer by value, so a transfer holding a
// full Debt would make the type contain itself.
struct TransferDebt {
    std::optional<QString> id;
    QString reference;
    QString title;
    DebtType type = DebtType::oneTime;
    Currency currency = Currency::iqd;
    std::optional<Money> principal;
    TransferBalance balance;

    KV_RECORD(TransferDebt)
};

struct TransferInvite {
    std::optional<QString> label;
    std::optional<QString> code;
    std::optional<QString> url;
    std::optional<QString> shareText;
    std::optional<fw::Instant> expiresAt;
    bool isExpired = false;

    KV_RECORD(TransferInvite)
};

struct DebtTransfer {
    QString id;
    DebtTransferStatus status = DebtTransferStatus::pending;
    PublicUser requestedBy;
    PublicUser fromUser;
    // When this is absent, newPersonName() turns to the label in invite.
    std::optional<PublicUser> toUser;
    TransferDebt debt;
    std::optional<TransferInvite> invite;
    fw::Instant createdAt;
    std::optional<fw::Instant> respondedAt;

    // The new person's name: the user's, else the invite's label, else empty.
    QString newPersonName() const;

    KV_RECORD(DebtTransfer)
};

struct Debt {
    QString id;
    QString reference;
    DebtType type = DebtType::oneTime;
    Currency currency = Currency::iqd;
    QString title;
    std::optional<QString> note;
    // Starts pending, so progress() gives none on a default Debt even before the principal is
    // looked at.
    DebtStatus status = DebtStatus::pending;
    qint64 version = 0;
    std::optional<Money> principal;
    std::optional<Money> downPayment;
    std::optional<QDate> dueDate;
    std::optional<QDate> originalDueDate;
    qint64 extensionsCount = 0;
    std::optional<QDate> nextDueDate;
    std::optional<Money> nextDueAmount;
    bool isOverdue = false;
    // InstallmentsSummary has a flag of the same name under its own key; nothing here keeps the
    // two equal.
    bool hasMissedInstallments = false;
    std::optional<DebtRole> myRole;
    bool createdByMe = false;
    PublicUser otherParty;
    bool awaitingJoin = false;
    std::optional<DebtInvitation> invitation;
    Balance balance;
    // Also exists inside DebtPermissions. This one can be read when permissions is absent.
    bool canReceiveByQr = false;
    std::optional<AutoAccept> autoAccept;
    // Absent means no permissions came with the debt; Entry holds its permissions directly and has
    // no such state.
    std::optional<DebtPermissions> permissions;
    std::optional<InstallmentsSummary> installmentsSummary;
    QList<Attachment> attachments;
    // Held by value, so ChangeRequest must be a complete type here; a forward declaration would
    // not do.
    std::optional<ChangeRequest> pendingChangeRequest;
    std::optional<DebtPromise> promise;
    std::optional<fw::Instant> archivedAt;
    std::optional<DebtTransfer> transfer;
    std::optional<fw::Instant> acceptedAt;
    std::optional<fw::Instant> settledAt;
    std::optional<fw::Instant> deletedAt;
    fw::Instant createdAt;

    // The repaid share of the principal, 0..1; none for open accounts, pending debts and a principal below 1.
    std::optional<double> progress() const;

    KV_RECORD(Debt)
};

struct Allocation {
    qint64 seq = 0;
    Money amount;

    KV_RECORD(Allocation)
};

// Just enough to name an entry's debt, without its balance or nested records.
struct DebtRef {
    QString id;
    QString reference;
    QString title;
    DebtType type = DebtType::oneTime;
    Currency currency = Currency::iqd;

    KV_RECORD(DebtRef)
};

struct Entry {
    QString id;
    EntryKind kind = EntryKind::charge;
    bool isPrincipal = false;
    bool isDownPayment = false;
    EntryStatus status = EntryStatus::pending;
    EntrySource source = EntrySource::app;
    bool autoAccepted = false;
    bool recordedAfterDeletion = false;
    qint64 version = 0;
    Money amount;
    // The cash part when present; isForgiveOnly() falls back to amount when it is absent.
    std::optional<Money> paidAmount;
    std::optional<Money> discountAmount;
    MoneyFlow direction = MoneyFlow::incoming;
    PublicUser fromUser;
    PublicUser toUser;
    bool createdByMe = false;
    QDate occurredAt;
    std::optional<QString> note;
    std::optional<QString> rejectReason;
    std::optional<fw::Instant> amendedAt;
    std::optional<ChangeRequest> pendingChangeRequest;
    QList<Attachment> attachments;
    EntryPermissions permissions;
    QList<Allocation> allocation;
    std::optional<DebtRef> debt;
    fw::Instant createdAt;

    // The forgiven part, zero in the amount's currency when none.
    Money discount() const;
    // Strictly above zero, so a discount that is present but 0 counts as none.
    bool hasDiscount() const { return discount().amount > 0; }
    // Forgives without any money moving: a discount and a cash part (paid amount, else amount) of exactly 0.
    bool isForgiveOnly() const;

    KV_RECORD(Entry)
};

struct PendingActions {
    QList<Debt> debts;
    QList<Entry> entries;
    QList<ChangeRequest> changeRequests;
    QList<DebtTransfer> transfers;

    // Adds the four list sizes without looking for overlap: 2 debts, 1 entry, no change requests
    // and 1 transfer give 4.
    qsizetype actionableCount() const {
        return debts.size() + entries.size() + changeRequests.size() + transfers.size();
    }

    KV_RECORD(PendingActions)
};

struct FriendSummary {
    PublicUser user;
    bool isFriend = false;
    QList<CurrencyBalance> balances;
    // Debt counts under the server's keys; "total" is every shared debt.
    QMap<QString, qint64> debts;

    // Gives 0 when the "total" key is missing. It does not add up the other counts, so an
    // incomplete map can hold debts and still report 0.
    qint64 totalDebts() const { return debts.value(QStringLiteral("total"), 0); }

    KV_RECORD(FriendSummary)
};
