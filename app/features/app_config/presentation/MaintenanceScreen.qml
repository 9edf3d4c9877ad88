import QtQuick
import Kivora.AppConfig

// Shown instead of the whole app while the service is under maintenance; checks again every 60 s and on the
// button. model: MaintenanceScreenModel (title, body, retryLabel, checking, rightToLeft, check()).
BlockingPage {
    id: screen
    objectName: "maintenanceScreen"
    required property MaintenanceScreenModel model
    iconCode: 0xF05B7
    title: model.title
    body: model.body
    actionLabel: model.retryLabel
    actionIcon: 0xF0450
    actionPrimary: false
    busy: model.checking
    rightToLeft: model.rightToLeft
    onActionTriggered: model.check()
}
