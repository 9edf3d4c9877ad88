/*
 * Turns a new or edited entry into the JSON body of a request, leaving absent optional fields out
 * instead of writing null.
 */
#include "app/core/debts/application/new_entry.h"

#include "app/core/utils/baghdad_calendar.h"

nlohmann::ordered_json NewEntry::toJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["kind"] = wireWordOf(kind);
    // Amounts travel as decimal text, not JSON numbers, so no reader has to round them through a
    // double.
    j["amount"] = amount.toDecimalString().toStdString();
    if (discount) j["discount"] = discount->toDecimalString().toStdString();
    j["occurred_at"] = isoDate(occurredAt).toStdString();
    if (direction) j["direction"] = wireWordOf(*direction);
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty()) j["note"] = trimmed.toStdString();
    if (attachmentIds) {
        auto ids = nlohmann::ordered_json::array();
        for (const auto& id : *attachmentIds) ids.push_back(id.toStdString());
        j["attachment_ids"] = std::move(ids);
    }
    return j;
}
