#pragma once
// The debt menu: every command on a debt that is neither on the bottom bar nor among the quick actions, listed
// from the debt's permissions when the sheet opens, and the effect of each item.
#include "app/core/debts/domain/change_logic.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "app/core/widgets/action_list.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

QString nameOf(DebtMenuItem item);

struct DebtMenuRow {
    DebtMenuItem item = DebtMenuItem::statement;
    QString key;  // "debt-menu-<item>"
    QString label;
    QString glyph;
    QString value;  // the auto-accept state only
    bool destructive = false;
    bool operator==(const DebtMenuRow&) const = default;
};
QList<DebtMenuRow> debtMenuRows(const AppLocalizations& l10n, const Debt& debt);
// A request waits on the debt and no change-blocked reason explains why its items are gone.
bool debtMenuShowsOneAtATime(const Debt& debt);

// What the sheet shows: fixed for the sheet's life once made.
class DebtMenuModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showDebtMenu")
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    // One action per row, its id the row's key.
    Q_PROPERTY(ActionList* actions READ actions CONSTANT FINAL)
    Q_PROPERTY(QString note READ note CONSTANT FINAL)
public:
    DebtMenuModel(const AppLocalizations& l10n, const Debt& debt, QObject* parent = nullptr);

    QString title() const { return title_; }
    QList<DebtMenuRow> menuRows() const { return rows_; }
    ActionList* actions() const { return actions_; }
    QString note() const { return note_; }

private:
    QString title_;
    QList<DebtMenuRow> rows_;
    ActionList* actions_;
    QString note_;
};

// Opens the menu for the debt; nothing after a dismissal or once the context is gone, else the chosen item's
// effect, awaited.
QCoro::Task<void> showDebtMenu(QObject* context, Debt debt);
QCoro::Task<void> runDebtMenuItem(QObject* context, DebtMenuItem item, Debt debt);
