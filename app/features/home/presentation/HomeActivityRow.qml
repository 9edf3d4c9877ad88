import QtQuick
import Kivora.DebtKernel
import Kivora.Debts
import Kivora.Home

// One recent activity of the dashboard; a tap opens its debt.
GlobalActivityTile {
    id: row
    objectName: "homeActivityRow"
    property activityTile data_
    property bool hidden: false
    property HomeScreenState model
    debtId: data_.debtId
    hasActor: data_.hasActor
    actorName: data_.actorName
    actorAvatar: data_.actorAvatar
    actorBusiness: data_.actorBusiness
    description: data_.description
    meta: data_.meta
    metaName: data_.metaName
    business: data_.business
    accessibleName: data_.accessibleName
    onOpened: (debtId) => row.model.openDebt(debtId)
}
