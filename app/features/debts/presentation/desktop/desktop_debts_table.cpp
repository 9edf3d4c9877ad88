/*
 * Supplies the rules and cell values of the desktop debts table. Column functions give each header
 * its weight, label and sort keys, while the role functions extend the card's roles: names, single
 * values and the full set of values all start from or fall back to the card's versions. Everything
 * here is a free function without state, so a language change needs the values computed again.
 */
#include "app/features/debts/presentation/desktop/desktop_debts_table.h"

#include "app/core/debts/qml/widgets/debt_list_card.h"
#include "app/core/debts/qml/widgets/debt_row.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/records/debt_models.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/avatar_rules.h"

// Relative widths: the seven weights add up to 20, so the title's 4 is a fifth of the total.
int flexOf(DebtsColumn column) {
    switch (column) {
    case DebtsColumn::person: return 3;
    case DebtsColumn::title: return 4;
    case DebtsColumn::type: return 2;
    case DebtsColumn::amount: return 3;
    case DebtsColumn::remaining: return 3;
    case DebtsColumn::due: return 3;
    case DebtsColumn::status: return 2;
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new column lacks a weight.
    return 1;
}

QString columnLabel(const AppLocalizations& l10n, DebtsColumn column) {
    switch (column) {
    case DebtsColumn::person: return l10n.homeTexts().filterFriend();
    case DebtsColumn::title: return l10n.wizardTexts().fieldTitle();
    case DebtsColumn::type: return l10n.homeTexts().fieldType();
    case DebtsColumn::amount: return l10n.receiptsTexts().fieldAmount();
    case DebtsColumn::remaining: return l10n.homeTexts().desktopColumnRemaining();
    case DebtsColumn::due: return l10n.homeTexts().filterDue();
    case DebtsColumn::status: return l10n.homeTexts().fieldStatus();
    }
    return {};
}

QStringList sortKeysOf(DebtsColumn column) {
    if (column == DebtsColumn::amount) return {QStringLiteral("amount_asc"), QStringLiteral("amount_desc")};
    if (column == DebtsColumn::due) return {QStringLiteral("due_soon")};
    return {};
}

// Amount toggles and starts with the largest: no sort or "amount_asc" gives "amount_desc", and a
// second tap gives "amount_asc". Due has one direction, so tapping it again changes nothing.
std::optional<QString> sortAfterHeaderTap(DebtsColumn column, const std::optional<QString>& current) {
    if (column == DebtsColumn::amount)
        return current == QStringLiteral("amount_desc") ? QStringLiteral("amount_asc") : QStringLiteral("amount_desc");
    if (column == DebtsColumn::due) return QStringLiteral("due_soon");
    return std::nullopt;
}

// The limit is inclusive: a wide layout with 820 shows the table, 819 the cards.
bool debtsTableMode(bool wide, double listWidth) { return wide && listWidth >= kDebtsTableMinWidth; }

QHash<int, QByteArray> debtTableRoles() {
    QHash<int, QByteArray> roles = debtRowRoles();
    roles.insert({{TableTypeRole, "typeName"},
                  {TableTypeGlyphRole, "typeGlyph"},
                  {TableTypeLabelRole, "typeLabel"},
                  {TablePrincipalTextRole, "principalText"},
                  {TableRemainingTextRole, "remainingText"},
                  {TableStatusKindRole, "statusKind"},
                  {TableInitialsRole, "initials"},
                  {TableRowNameRole, "rowName"}});
    return roles;
}

QVariant debtTableRowData(const AppLocalizations& l10n, const Debt& debt, int role) {
    // A lambda, so the locale is resolved only for the two money roles that need it.
    const auto language = [&] { return appLanguageOfLocale(l10n.localeName()); };
    switch (role) {
    // Indexed by the enum's number, so the names must stay in the order of the debt types.
    case TableTypeRole: return QString::fromLatin1(kDebtTypeNames[int(debt.type)]);
    case TableTypeGlyphRole: return Icon::text(DebtTypeStyle::iconOf(debt.type));
    case TableTypeLabelRole: return DebtTypeStyle::labelOf(l10n, debt.type);
    case TablePrincipalTextRole: return debt.principal ? debt.principal->display(language(), true) : QString();
    case TableRemainingTextRole: return debt.balance.remaining.display(language(), true);
    case TableStatusKindRole: {
        // A debt can have several status kinds or none; the table takes the first, or an empty
        // string.
        const auto kinds = debtStatusKinds(debt);
        return kinds.isEmpty() ? QString() : nameOf(kinds.first());
    }
    case TableInitialsRole: return AppAvatar::initials(debt.otherParty.name);
    case TableRowNameRole: return debt.otherParty.name + QStringLiteral(", ") + debt.title;
    }
    return debtRowData(l10n, debt, role);
}

QHash<int, QVariant> debtTableRowValues(const AppLocalizations& l10n, const Debt& debt) {
    QHash<int, QVariant> values = debtRowValues(l10n, debt);
    // Walks the role numbers, so the table's roles must stay contiguous from TableTypeRole to
    // TableRowNameRole; one added after the last would be left out.
    for (int role = TableTypeRole; role <= TableRowNameRole; ++role)
        values.insert(role, debtTableRowData(l10n, debt, role));
    // Has to come last: the DebtRow is built from the values gathered so far, the table's
    // included.
    values.insert(EntryRole, QVariant::fromValue(DebtRow::of(values)));
    return values;
}
