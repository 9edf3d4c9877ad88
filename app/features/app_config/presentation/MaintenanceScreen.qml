import QtQuick
import Kivora.AppConfig
import Kivora.Theme

// Shown instead of the whole app while the service is under maintenance; checks again every 60 s and on the
// button. model: MaintenanceScreenModel (title, body, retryLabel, checking, rightToLeft, check()).
BlockingPage {
    id: screen
    objectName: "maintenanceScreen"
    required property MaintenanceScreenModel model
    iconCode: Icon.Wrench
    title: model.title
    body: model.body
    actionLabel: model.retryLabel
    actionIcon: Icon.Refresh
    actionPrimary: false
    busy: model.checking
    rightToLeft: model.rightToLeft
    onActionTriggered: model.check()
}
