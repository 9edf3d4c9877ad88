/*
 * Builds the typed row that delegates bind to, out of a hash of role values. Card roles and table
 * roles go through the same function, since their numbers do not overlap: the card's run from
 * Qt::UserRole + 1 to + 32 and the table's start at + 100. The finished fields are moved behind a
 * shared pointer to const, so copying a row copies only the pointer and no copy can change what
 * another one reads.
 */
#include "app/core/debts/qml/widgets/debt_row.h"

#include "app/core/debts/qml/widgets/debt_list_card.h"

namespace {

// Every default row shares one set of values.
const std::shared_ptr<const DebtRowFields>& emptyFields() {
    // Created on the first call and kept for the life of the program, so a default row costs no
    // allocation of its own.
    static const auto empty = std::make_shared<const DebtRowFields>();
    return empty;
}

}  // namespace

// Never leaves the pointer null, which the accessors rely on, as they dereference it without a
// check.
DebtRow::DebtRow() : d_(emptyFields()) {}

DebtRow::DebtRow(DebtRowFields fields) : d_(std::make_shared<const DebtRowFields>(std::move(fields))) {}

// Copies each role found in the hash into its field. The debt record and the entry itself are not
// read, so a hash that holds them is fine. A new field needs a line here as well as its role, or
// it stays at its default.
DebtRow DebtRow::of(const QHash<int, QVariant>& values) {
    DebtRowFields r;
    // A missing role leaves the field's initial value alone: without DeletionDaysRole,
    // deletionDays stays -1, and without CurrencyRole, currency stays "IQD". A role that is
    // present but holds an invalid QVariant does overwrite the field, for example with 0 for a
    // number.
    const auto read = [&](int role, auto&& put) {
        if (auto it = values.find(role); it != values.end()) put(*it);
    };
    read(DebtIdRole, [&](const QVariant& v) { r.debtId = v.toString(); });
    read(MutedRole, [&](const QVariant& v) { r.muted = v.toBool(); });
    read(HasAmountRole, [&](const QVariant& v) { r.hasAmount = v.toBool(); });
    read(AmountRole, [&](const QVariant& v) { r.amount = v.toDouble(); });
    read(CurrencyRole, [&](const QVariant& v) { r.currency = v.toString(); });
    read(AmountLeftRole, [&](const QVariant& v) { r.amountLeft = v.toBool(); });
    read(HasProgressRole, [&](const QVariant& v) { r.hasProgress = v.toBool(); });
    read(ProgressRole, [&](const QVariant& v) { r.progress = v.toDouble(); });
    read(CaptionRole, [&](const QVariant& v) { r.caption = v.toString(); });
    read(WhenOverdueRole, [&](const QVariant& v) { r.whenOverdue = v.toBool(); });
    read(CanReceiveByQrRole, [&](const QVariant& v) { r.canReceiveByQr = v.toBool(); });
    read(PersonNameRole, [&](const QVariant& v) { r.personName = v.toString(); });
    read(PersonAvatarRole, [&](const QVariant& v) { r.personAvatar = v.toString(); });
    read(PersonBusinessRole, [&](const QVariant& v) { r.personBusiness = v.toBool(); });
    read(DeletionDaysRole, [&](const QVariant& v) { r.deletionDays = v.toInt(); });
    read(HasPrincipalRole, [&](const QVariant& v) { r.hasPrincipal = v.toBool(); });
    read(PrincipalRole, [&](const QVariant& v) { r.principal = v.toDouble(); });
    read(RemainingRole, [&](const QVariant& v) { r.remaining = v.toDouble(); });
    read(DueTextRole, [&](const QVariant& v) { r.dueText = v.toString(); });
    read(OverdueRole, [&](const QVariant& v) { r.overdue = v.toBool(); });
    read(TitleRole, [&](const QVariant& v) { r.title = v.toString(); });
    read(ReferenceRole, [&](const QVariant& v) { r.reference = v.toString(); });
    read(CardTypeRole, [&](const QVariant& v) { r.cardType = v.toString(); });
    read(CardTypeLabelRole, [&](const QVariant& v) { r.cardTypeLabel = v.toString(); });
    read(SentenceRole, [&](const QVariant& v) { r.sentence = v.toString(); });
    read(DirectionGlyphRole, [&](const QVariant& v) { r.directionGlyph = v.toString(); });
    read(DirectionColorRole, [&](const QVariant& v) { r.directionColor = v.value<QColor>(); });
    read(StatusKindsRole, [&](const QVariant& v) { r.statusKinds = v.toStringList(); });
    read(WhenLabelRole, [&](const QVariant& v) { r.whenLabel = v.toString(); });
    read(CardNameRole, [&](const QVariant& v) { r.cardName = v.toString(); });
    // From here on come the table's own roles. The hash from debtRowValues has none of them, so
    // these fields stay empty for a row that is only a card's.
    read(TableTypeRole, [&](const QVariant& v) { r.typeName = v.toString(); });
    read(TableTypeGlyphRole, [&](const QVariant& v) { r.typeGlyph = v.toString(); });
    read(TableTypeLabelRole, [&](const QVariant& v) { r.typeLabel = v.toString(); });
    read(TablePrincipalTextRole, [&](const QVariant& v) { r.principalText = v.toString(); });
    read(TableRemainingTextRole, [&](const QVariant& v) { r.remainingText = v.toString(); });
    read(TableStatusKindRole, [&](const QVariant& v) { r.statusKind = v.toString(); });
    read(TableInitialsRole, [&](const QVariant& v) { r.initials = v.toString(); });
    read(TableRowNameRole, [&](const QVariant& v) { r.rowName = v.toString(); });
    return DebtRow(std::move(r));
}
