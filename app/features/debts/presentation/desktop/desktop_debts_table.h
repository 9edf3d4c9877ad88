#pragma once
// The desktop debts table's columns, its header sort rule and when the table shows at all.
#include "app/core/debts/qml/widgets/debt_row.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class AppLocalizations;
struct Debt;

enum class DebtsColumn { person, title, type, amount, remaining, due, status };
inline constexpr DebtsColumn kDebtsColumns[] = {DebtsColumn::person, DebtsColumn::title,     DebtsColumn::type,
                                                DebtsColumn::amount, DebtsColumn::remaining, DebtsColumn::due,
                                                DebtsColumn::status};

int flexOf(DebtsColumn column);
QString columnLabel(const AppLocalizations& l10n, DebtsColumn column);
// The sort keys that make a column active; empty for a column that does not sort.
QStringList sortKeysOf(DebtsColumn column);
// The sort a header tap asks for; none for a column that does not sort.
std::optional<QString> sortAfterHeaderTap(DebtsColumn column, const std::optional<QString>& current);

// The table replaces the cards when nothing is selected and the list area is at least this wide.
inline constexpr double kDebtsTableMinWidth = 820;
bool debtsTableMode(bool wide, double listWidth);
// The selected debt's list pane.
inline constexpr double kDebtsSelectedPaneWidth = 380;

// The card's roles and the table's.
QHash<int, QByteArray> debtTableRoles();
// A table role's value for a debt in the catalog's language; any other role as the card gives it.
QVariant debtTableRowData(const AppLocalizations& l10n, const Debt& debt, int role);
// Every role's value at once, the card's and the table's, with their DebtRow.
QHash<int, QVariant> debtTableRowValues(const AppLocalizations& l10n, const Debt& debt);
