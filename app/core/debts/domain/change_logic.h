#pragma once
// The debt's and an entry's menus, the display reading of a proposed field change, and the bodies that propose
// a change.
#include "app/core/records/debt_models.h"

#include <variant>

enum class DebtMenuItem {
    editPending,
    requestEdit,
    extendDueDate,
    reschedule,
    close,
    photos,
    requestDelete,
    requests,
    statement,
    promise,
    removePromise,
    renameInvitee,
    deleteNotJoined,
    autoAccept,
    forgive,
    transfer,
    archive,
    unarchive
};
enum class EntryMenuItem { editPending, withdraw, requestEdit, photos, requestDelete, receipt };

struct NoValue {
    bool operator==(const NoValue&) const = default;
};
struct TextValue {
    QString value;
    bool operator==(const TextValue&) const = default;
};
struct DateValue {
    QDate value;
    bool operator==(const DateValue&) const = default;
};
struct MoneyValue {
    Money value;
    bool operator==(const MoneyValue&) const = default;
};
struct DirectionValue {
    MoneyFlow value;
    bool operator==(const DirectionValue&) const = default;
};
using ChangeValue = std::variant<NoValue, TextValue, DateValue, MoneyValue, DirectionValue>;

QList<DebtMenuItem> debtMenuItems(const Debt& debt);
QList<EntryMenuItem> entryMenuItems(const Entry& entry);
// A money object (its "amount" a number) reads as money whatever the field; a malformed one throws.
ChangeValue parseChangeValue(const QString& field, const std::optional<RawJson>& raw);

// The bodies posted to a debt's change requests. The edit builders give none when nothing changed.
struct ChangeBodies {
    using json = nlohmann::ordered_json;

    static std::optional<json> editDebt(const Debt& debt, const QString& note, const QString& title);
    static std::optional<json> editEntry(const Entry& entry, qint64 amount, std::optional<MoneyFlow> direction,
                                         std::optional<qint64> discount, const QString& note, const QDate& date);
    static json extendDueDate(const QDate& newDueDate, const QString& reason);
    // entry: none for the debt's own photos.
    static json addPhotos(const Entry* entry, const QStringList& uploadIds);
    static json removePhotos(const Entry* entry, const QStringList& attachmentIds);
    static json deleteEntry(const Entry& entry);
    static json reschedule(Currency currency, const QList<ScheduleItem>& rows);
};
