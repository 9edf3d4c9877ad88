#pragma once
// The desktop debts list's right-click menu as an action list: "Open", "Receive payment by QR" (only for a debt
// that can take one) and "Statement", offered again for each row the menu opens on.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/widgets/action_list.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

QList<UiAction> debtContextActions(const AppLocalizations& l10n, bool canReceiveByQr);

class DebtContextActions : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionList* actions READ actions CONSTANT FINAL)
public:
    explicit DebtContextActions(QObject* parent = nullptr);

    ActionList* actions() const { return actions_; }
    Q_INVOKABLE void offer(bool canReceiveByQr);

private:
    ActionList* actions_;
    bool canReceiveByQr_ = false;
};
