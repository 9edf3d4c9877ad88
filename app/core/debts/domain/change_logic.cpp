/*
 * Turns the permissions of a debt or an entry into menu items, reads a proposed value into a typed
 * variant, and builds the JSON bodies that propose a change. The edit builders compare the input
 * with the stored record and put just the differences under "changes", so an untouched form yields
 * no body. Amounts go out as decimal strings and dates as ISO text. Nothing is sent from here; the
 * caller gets the finished body.
 */
#include "app/core/debts/domain/change_logic.h"

#include "app/core/utils/baghdad_calendar.h"

#include <QRegularExpression>

namespace {
using json = nlohmann::ordered_json;

json textJson(const QString& s) { return s.toStdString(); }

json idList(const QStringList& ids) {
    json out = json::array();
    for (const auto& id : ids) out.push_back(id.toStdString());
    return out;
}

// A null entry aims the request at the debt itself and leaves "entry_id" out. Both photo builders
// come through here and differ in the action word and in the kind of ids they pass: fresh uploads
// to add, existing attachments to remove.
json photoBody(const Entry* entry, const char* action, const QStringList& ids) {
    json body = json::object();
    if (entry) {
        body["target_type"] = "entry";
        body["entry_id"] = textJson(entry->id);
    } else {
        body["target_type"] = "debt";
    }
    body["action"] = action;
    body["attachment_ids"] = idList(ids);
    return body;
}

// "note": the trimmed note (null when empty) when it differs from the stored one (absent counts as empty).
void noteChange(json& changes, const QString& note, const std::optional<QString>& stored) {
    const QString trimmed = note.trimmed();
    if (trimmed == stored.value_or(QString())) return;
    // A cleared note must still put the key in, because a missing key stands for an unchanged
    // note: stored "rent" and an input of two spaces give "note": null.
    changes["note"] = trimmed.isEmpty() ? json(nullptr) : textJson(trimmed);
}
}  // namespace

// The order of the appends is the order of the returned list, so moving a line moves its item.
QList<DebtMenuItem> debtMenuItems(const Debt& debt) {
    // Has to precede the dereference below. Without permissions the statement is the one item
    // left.
    if (!debt.permissions) return {DebtMenuItem::statement};
    const DebtPermissions& p = *debt.permissions;
    QList<DebtMenuItem> out;
    if (p.canForgive) out << DebtMenuItem::forgive;
    if (p.canPromise) out << DebtMenuItem::promise;
    // Needs an existing promise marked byMe, so a promise from the other side offers no removal.
    if (p.canPromise && debt.promise && debt.promise->byMe) out << DebtMenuItem::removePromise;
    if (p.canEditDirectly) out << DebtMenuItem::editPending;
    if (p.canEditLabel) out << DebtMenuItem::renameInvitee;
    if (p.canRequestEdit) out << DebtMenuItem::requestEdit;
    if (p.canRequestDueDateExtension) out << DebtMenuItem::extendDueDate;
    if (p.canReschedule) out << DebtMenuItem::reschedule;
    if (p.canClose) out << DebtMenuItem::close;
    if (p.canRequestAttachmentChange) out << DebtMenuItem::photos;
    if (p.canRequestDelete) out << DebtMenuItem::requestDelete;
    if (p.canDelete) out << DebtMenuItem::deleteNotJoined;
    if (p.canSetAutoAccept) out << DebtMenuItem::autoAccept;
    if (p.canTransfer) out << DebtMenuItem::transfer;
    if (p.canArchive) out << DebtMenuItem::archive;
    if (p.canUnarchive) out << DebtMenuItem::unarchive;
    // Tied to the status and not to a flag. A pending debt whose flags are all off therefore gives
    // an empty list, while a debt without permissions still gives the statement.
    if (debt.status != DebtStatus::pending) out << DebtMenuItem::requests << DebtMenuItem::statement;
    return out;
}

QList<EntryMenuItem> entryMenuItems(const Entry& entry) {
    const EntryPermissions& p = entry.permissions;
    QList<EntryMenuItem> out;
    if (p.canEditDirectly) out << EntryMenuItem::editPending;
    if (p.canWithdraw) out << EntryMenuItem::withdraw;
    if (p.canRequestEdit) out << EntryMenuItem::requestEdit;
    if (p.canRequestAttachmentChange) out << EntryMenuItem::photos;
    if (p.canRequestDelete) out << EntryMenuItem::requestDelete;
    // The receipt has no permission flag; it follows from the entry being a confirmed payment.
    if (entry.kind == EntryKind::payment && entry.status == EntryStatus::confirmed) out << EntryMenuItem::receipt;
    return out;
}

// The first shape that fits claims the value: an object with a numeric amount is money, text is
// tried as a direction, then as a date, then kept as text, and whatever remains is shown as its
// JSON. The number 42 thus becomes the text "42".
ChangeValue parseChangeValue(const QString& field, const std::optional<RawJson>& raw) {
    if (!raw) return NoValue{};
    const json& v = raw->value;
    if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) return NoValue{};
    if (v.is_object()) {
        const auto amount = v.find("amount");
        // An object whose amount is absent or not a number falls through to the JSON dump at the
        // end.
        if (amount != v.end() && amount->is_number()) return MoneyValue{Money::fromJson(v)};
    }
    if (v.is_string()) {
        const QString text = QString::fromStdString(v.get_ref<const std::string&>());
        // Decided by the field's name before the date test. Two words mean outgoing and every
        // other text reads as incoming, which is how the "i_received" written by editEntry comes
        // back.
        if (field == QLatin1String("direction"))
            return DirectionValue{text == QLatin1String("out") || text == QLatin1String("i_gave")
                                      ? MoneyFlow::outgoing
                                      : MoneyFlow::incoming};
        // Tests the shape alone, and is static so that the pattern is built once. A match that
        // parseIsoDate refuses leaves the try block and ends up as text.
        static const QRegularExpression kDate(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
        if (kDate.match(text).hasMatch()) {
            try {
                return DateValue{parseIsoDate(text)};
            } catch (const IsoDateError&) {
                // Year 0000: not a date after all.
            }
        }
        return TextValue{text};
    }
    return TextValue{QString::fromStdString(v.dump())};
}

std::optional<json> ChangeBodies::editDebt(const Debt& debt, const QString& note, const QString& title) {
    json changes = json::object();
    const QString t = title.trimmed();
    if (t != debt.title) changes["title"] = textJson(t);
    noteChange(changes, note, debt.note);
    if (changes.empty()) return std::nullopt;
    return json{{"target_type", "debt"}, {"action", "edit"}, {"changes", changes}};
}

std::optional<json> ChangeBodies::editEntry(const Entry& entry, qint64 amount, std::optional<MoneyFlow> direction,
                                            std::optional<qint64> discount, const QString& note, const QDate& date) {
    const Currency currency = entry.amount.currency;
    json changes = json::object();
    // The input is compared with the paid amount where there is one, else with the entry's amount.
    // A form must be prefilled from the same figure, or an untouched form would count as an edit.
    const qint64 cash = entry.paidAmount ? entry.paidAmount->amount : entry.amount.amount;
    if (amount != cash) changes["amount"] = textJson(Money(amount, currency).toDecimalString());
    // No discount and a discount of 0 differ: with 500 stored, none leaves the key out, while 0
    // proposes to drop the discount to zero.
    if (discount && *discount != entry.discount().amount)
        changes["discount"] = textJson(Money(*discount, currency).toDecimalString());
    if (date != entry.occurredAt) changes["occurred_at"] = textJson(isoDate(date));
    noteChange(changes, note, entry.note);
    if (direction && *direction != entry.direction)
        changes["direction"] = *direction == MoneyFlow::outgoing ? "i_gave" : "i_received";
    if (changes.empty()) return std::nullopt;
    return json{{"target_type", "entry"}, {"entry_id", textJson(entry.id)}, {"action", "edit"}, {"changes", changes}};
}

json ChangeBodies::extendDueDate(const QDate& newDueDate, const QString& reason) {
    json body{{"target_type", "debt"}, {"action", "extend_due_date"}, {"new_due_date", textJson(isoDate(newDueDate))}};
    const QString r = reason.trimmed();
    // A blank reason leaves the key out altogether, unlike a blank note, which is sent as null.
    if (!r.isEmpty()) body["reason"] = textJson(r);
    return body;
}

json ChangeBodies::addPhotos(const Entry* entry, const QStringList& uploadIds) {
    return photoBody(entry, "add_attachments", uploadIds);
}

json ChangeBodies::removePhotos(const Entry* entry, const QStringList& attachmentIds) {
    return photoBody(entry, "remove_attachments", attachmentIds);
}

json ChangeBodies::deleteEntry(const Entry& entry) {
    return json{{"target_type", "entry"}, {"entry_id", textJson(entry.id)}, {"action", "delete"}};
}

json ChangeBodies::reschedule(Currency currency, const QList<ScheduleItem>& rows) {
    json schedule = json::array();
    // Rows go out in the order given, all in the one currency passed in. Their sum is not checked
    // here, and an empty list gives an empty schedule.
    for (const auto& row : rows)
        schedule.push_back(json{{"due_date", textJson(isoDate(row.dueDate))},
                                {"amount", textJson(Money(row.amount, currency).toDecimalString())}});
    return json{{"target_type", "debt"}, {"action", "reschedule"}, {"schedule", schedule}};
}
