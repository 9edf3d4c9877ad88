import QtQuick
import Kivora.AppConfig
import Kivora.Theme

// Shown instead of the whole app while this version must be updated.
// model: ForceUpdateScreenModel (title, body, buttonLabel, rightToLeft, openStore()).
BlockingPage {
    id: screen
    objectName: "forceUpdateScreen"
    required property ForceUpdateScreenModel model
    iconCode: Icon.CellphoneArrowDown
    title: model.title
    body: model.body
    actionLabel: model.buttonLabel
    actionIcon: Icon.CellphoneArrowDown
    actionPrimary: true
    rightToLeft: model.rightToLeft
    onActionTriggered: model.openStore()
}
