import QtQuick
import Kivora.AppConfig

// Around everything the router shows: under maintenance or with a required update, a blocking page replaces the
// whole interface (its dialogs and sheets included) until a later configuration lifts it.
Item {
    id: gate
    objectName: "releaseGate"
    default property alias content: appLayer.data
    // A blocking page is over the app: what is below must not act on keys.
    readonly property bool covering: gateModel.page !== ReleaseGateModel.App

    ReleaseGateModel { id: gateModel }

    Item {
        id: appLayer
        objectName: "releaseGateApp"
        anchors.fill: parent
        visible: gateModel.page === ReleaseGateModel.App
        enabled: visible
    }

    // The pages load by address the first time they are needed: their types stay off the start-up path.
    Loader {
        id: maintenance
        anchors.fill: parent
        active: gateModel.page === ReleaseGateModel.Maintenance
        source: Qt.resolvedUrl("MaintenancePage.qml")
    }
    Binding {
        when: maintenance.item !== null
        target: maintenance.item
        property: "maintenanceMessage"
        value: gateModel.maintenanceMessage
    }

    Loader {
        anchors.fill: parent
        active: gateModel.page === ReleaseGateModel.ForceUpdate
        source: Qt.resolvedUrl("ForceUpdatePage.qml")
    }
}
