/*
 * Holds the records of a report as plain values that compare by content. ReportData carries the
 * asked type and a list of blocks, each a variant whose kind readBlock chose from that type. Below
 * the blocks, shared parts such as BalancePair, Discounts and ReportDebt recur in several kinds.
 * Net positions keep their direction beside an unsigned amount, so a reader of them needs both
 * fields. Totals are the answer's own and are not recomputed from the rows.
 */
#pragma once
// A report answer: one block per currency, the block's kind picked by the report type. Every reader is strict;
// one failure anywhere fails the whole answer (DecodeError with its JSON path, "INVALID_RESPONSE" at the client).
#include "app/core/money/money.h"
#include "app/core/network/json_reader.h"
#include "app/core/records/debt_enums.h"
#include "app/core/records/friend_models.h"
#include "app/features/reports/domain/report_types.h"
#include "framework/platform/instant.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

// The home owns a global DueItem: these records live apart.
namespace reports {

// The readers fall back to received for a word they do not know.
enum class ReportFlow { received, paid };
// The side of money still due, apart from ReportFlow, which tells the way of payments. Unknown
// words read as receive.
enum class DueSide { receive, pay };
// payment is also what an unknown kind in the answer becomes.
enum class StatementKind { principal, downPayment, charge, payment };

enum class ReportFileFormat { pdf, csv };
// "pdf" / "csv": the file extension and the path suffix.
QString formatName(ReportFileFormat format);
// "application/pdf" / "text/csv".
QString mediaType(ReportFileFormat format);

// A net position: the direction and the amount without its sign.
struct BalancePair {
    // Stands in for the sign: a net of -500 is kept as 500, and the side it belongs to is known
    // from here alone.
    BalanceDirection direction = BalanceDirection::settledUp;
    Money amount;
    bool operator==(const BalancePair&) const = default;
};

// The reader gives zero in the right currency for a discount the answer leaves out, so both fields
// can be used without a check.
struct Discounts {
    Money given;
    Money received;
    bool operator==(const Discounts&) const = default;
};

struct Flows {
    Money lent;
    Money borrowed;
    Money received;
    Money paid;
    Discounts discounts;
    bool operator==(const Flows&) const = default;
};

// The part of a debt the reports keep; the id is not among it, so a row cannot lead back to its
// debt.
struct ReportDebt {
    QString title;
    DebtType type = DebtType::oneTime;
    bool deleted = false;
    bool operator==(const ReportDebt&) const = default;
};

struct SummaryBlock {
    Currency currency = Currency::iqd;
    Money theyOweMe;
    Money iOweThem;
    BalancePair net;
    Money pendingIn;
    Money pendingOut;
    Flows flows;
    // Holds just the known statuses found in the answer. One that was not sent has no entry, which
    // differs from an entry of 0.
    QMap<DebtStatus, qint64> counts;
    bool operator==(const SummaryBlock&) const = default;
};

struct FriendRow {
    PublicUser friendUser;
    BalancePair net;
    // 0 also when the answer gives no count.
    qint64 debts = 0;
    bool operator==(const FriendRow&) const = default;
};

struct ByFriendBlock {
    Currency currency = Currency::iqd;
    QList<FriendRow> rows;
    BalancePair net;
    Money theyOweMe;
    Money iOweThem;
    bool operator==(const ByFriendBlock&) const = default;
};

struct StatementRow {
    QDate date;
    ReportDebt debt;
    // Tells how the row arose, while direction tells which way its money went; the two are read
    // separately.
    StatementKind kind = StatementKind::payment;
    ReportFlow direction = ReportFlow::received;
    Money amount;
    Money discount;
    // The balance given with this row, read from the answer and not worked out from the rows
    // before it.
    BalancePair balance;
    bool deleted = false;
    bool operator==(const StatementRow&) const = default;
};

struct StatementBlock {
    Currency currency = Currency::iqd;
    // Both balances come from the answer; nothing checks that the rows lead from the opening to
    // the closing one.
    BalancePair opening;
    BalancePair closing;
    QList<StatementRow> rows;
    Money received;
    Money paid;
    Discounts discounts;
    bool operator==(const StatementBlock&) const = default;
};

struct PaymentItem {
    QDate date;
    ReportDebt debt;
    PublicUser friendUser;
    ReportFlow direction = ReportFlow::received;
    Money amount;
    Money discount;
    bool downPayment = false;
    bool deleted = false;
    bool operator==(const PaymentItem&) const = default;
};

struct PaymentGroup {
    // Identifies the group, since its key and end date are not kept.
    QDate start;
    Money received;
    Money paid;
    QList<PaymentItem> items;
    bool operator==(const PaymentGroup&) const = default;
};

struct PaymentsBlock {
    Currency currency = Currency::iqd;
    QList<PaymentGroup> groups;
    Money received;
    Money paid;
    Discounts discounts;
    // Without its sign; the direction below says which way it goes.
    Money net;
    // Empty when the answer says "settled_up". An absent or unknown word gives received.
    std::optional<ReportFlow> direction;
    qint64 count = 0;
    bool operator==(const PaymentsBlock&) const = default;
};

struct MonthRow {
    // The first day of the month. In MonthlyBlock::totals it is a fixed placeholder.
    QDate month;
    Money lent;
    Money borrowed;
    Money received;
    Money paid;
    Discounts discounts;
    qint64 newDebts = 0;
    // Nothing happened in the month.
    bool isEmpty() const;
    bool operator==(const MonthRow&) const = default;
};

struct MonthlyBlock {
    Currency currency = Currency::iqd;
    QList<MonthRow> months;
    MonthRow totals;
    bool operator==(const MonthlyBlock&) const = default;
};

struct DueItem {
    QDate date;
    // Days left or days late, whichever the answer carried; the item does not record which, so the
    // report's type must tell.
    qint64 days = 0;
    ReportDebt debt;
    PublicUser friendUser;
    DueSide direction = DueSide::receive;
    Money amount;
    // (seq, count) of an installment.
    std::optional<std::pair<qint64, qint64>> installment;
    bool operator==(const DueItem&) const = default;
};

// Serves both the upcoming and the overdue report, so the variant alone cannot tell them apart;
// ReportData::type does.
struct DuesBlock {
    Currency currency = Currency::iqd;
    QList<DueItem> items;
    Money receive;
    Money pay;
    bool operator==(const DuesBlock&) const = default;
};

struct ScheduleLine {
    qint64 seq = 0;
    QDate dueDate;
    Money amountDue;
    Money remaining;
    bool operator==(const ScheduleLine&) const = default;
};

struct InstallmentsItem {
    ReportDebt debt;
    PublicUser friendUser;
    DueSide direction = DueSide::receive;
    Money remaining;
    qint64 paidCount = 0;
    qint64 totalCount = 0;
    // Independent of nextAmountDue: either can be empty while the other is set.
    std::optional<QDate> nextDueDate;
    std::optional<Money> nextAmountDue;
    bool hasMissed = false;
    // None when the report was asked without schedules.
    std::optional<QList<ScheduleLine>> schedule;
    bool operator==(const InstallmentsItem&) const = default;
};

struct InstallmentsBlock {
    Currency currency = Currency::iqd;
    QList<InstallmentsItem> items;
    Money toReceive;
    Money toPay;
    bool operator==(const InstallmentsBlock&) const = default;
};

using ReportBlock = std::variant<SummaryBlock, ByFriendBlock, StatementBlock, PaymentsBlock, DuesBlock,
                                 InstallmentsBlock, MonthlyBlock>;

Currency currencyOf(const ReportBlock& block);
// The block of the type's kind from one element of "currencies".
ReportBlock readBlock(ReportType type, const JsonReader& reader);

struct ReportData {
    ReportType type = ReportType::summary;  // the type asked for; not in the answer
    fw::Instant generatedAt;
    // Every block read by fromJson is of the kind for type, though the variant itself does not
    // enforce it. Empty when the answer has no list.
    QList<ReportBlock> currencies;

    // Throws on the first bad field, so a caller never gets a partly read report.
    static ReportData fromJson(ReportType type, const JsonReader& reader);
    bool operator==(const ReportData&) const = default;
};

}  // namespace reports

using ReportDataPtr = std::shared_ptr<const reports::ReportData>;
