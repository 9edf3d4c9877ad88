#pragma once
// The body of creating a debt or editing one directly, and the frequency of an installment plan's rows.
#include "app/core/records/debt_models.h"

#define KV_FREQUENCY(X, E) X(E, monthly, "monthly") X(E, biweekly, "biweekly") X(E, weekly, "weekly")
KV_WIRE_ENUM(Frequency, KV_FREQUENCY)

// The body of creating a debt (POST "/debts") or editing one directly (PATCH "/debts/{id}").
struct NewDebt {
    DebtType type = DebtType::oneTime;
    std::optional<qint64> counterpartyId;
    std::optional<QString> inviteeLabel;
    Currency currency = Currency::iqd;
    QString title;
    QString note;
    std::optional<qint64> amount;
    std::optional<QDate> dueDate;
    std::optional<qint64> total;
    std::optional<qint64> downPayment;
    std::optional<QList<ScheduleItem>> schedule;
    std::optional<QStringList> attachmentIds;

    // Throws std::logic_error for a one-time debt without amount or due date, or an installment debt without
    // total or schedule (the wizard never sends one).
    nlohmann::ordered_json toJson() const;
    bool operator==(const NewDebt&) const = default;
};
