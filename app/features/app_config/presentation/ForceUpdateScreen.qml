import QtQuick
import Kivora.AppConfig

// Shown instead of the whole app while this version must be updated.
// model: ForceUpdateScreenModel (title, body, buttonLabel, rightToLeft, openStore()).
BlockingPage {
    id: screen
    objectName: "forceUpdateScreen"
    required property ForceUpdateScreenModel model
    iconCode: 0xF09D5
    title: model.title
    body: model.body
    actionLabel: model.buttonLabel
    actionIcon: 0xF09D5
    actionPrimary: true
    rightToLeft: model.rightToLeft
    onActionTriggered: model.openStore()
}
