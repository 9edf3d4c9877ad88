/*
 * Builds the request body of a debt from the fields of NewDebt. toJson writes the shared fields
 * first, then those of the debt's type, then the attachments, and throws before returning a body
 * that lacks what its type needs.
 */
#include "app/core/debts/domain/new_debt.h"

#include "app/core/utils/baghdad_calendar.h"

#include <stdexcept>

namespace {
using json = nlohmann::ordered_json;

// Gives a JSON string, not a number, so the decimal digits are not rounded as floating point on
// the way.
json decimal(qint64 minor, Currency currency) { return Money(minor, currency).toDecimalString().toStdString(); }
}  // namespace

json NewDebt::toJson() const {
    json body = json::object();
    body["type"] = wireWordOf(type);
    // The label wins when both are set, and with neither the body carries a counterparty_id of 0.
    if (inviteeLabel) body["invitee_label"] = inviteeLabel->trimmed().toStdString();
    else body["counterparty_id"] = counterpartyId.value_or(0);
    body["currency"] = currency.code().toStdString();
    body["title"] = title.trimmed().toStdString();
    if (const QString n = note.trimmed(); !n.isEmpty()) body["note"] = n.toStdString();
    // An open debt takes neither branch, so an amount, due date or schedule set on it is not sent.
    if (type == DebtType::oneTime) {
        if (!amount || !dueDate) throw std::logic_error("NewDebt: a one-time debt needs an amount and a due date");
        body["amount"] = decimal(*amount, currency);
        body["due_date"] = isoDate(*dueDate).toStdString();
    } else if (type == DebtType::installment) {
        if (!total || !schedule) throw std::logic_error("NewDebt: an installment debt needs a total and a schedule");
        body["total"] = decimal(*total, currency);
        body["down_payment"] = decimal(downPayment.value_or(0), currency);
        json rows = json::array();
        for (const auto& row : *schedule)
            rows.push_back(
                json{{"due_date", isoDate(row.dueDate).toStdString()}, {"amount", decimal(row.amount, currency)}});
        body["schedule"] = rows;
    }
    // An empty list still sends an empty array; only an unset one leaves the key out.
    if (attachmentIds) {
        json ids = json::array();
        for (const auto& id : *attachmentIds) ids.push_back(id.toStdString());
        body["attachment_ids"] = ids;
    }
    return body;
}
