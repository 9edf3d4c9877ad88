#pragma once
// The invite-friends button's model: the share in the catalog of the button's scope.
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QtQml/qqmlregistration.h>

class InviteFriendsModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    using L10nViewModel::L10nViewModel;
    Q_INVOKABLE QCoro::QmlTask share();

private:
    QCoro::Task<void> shareTask();
};
