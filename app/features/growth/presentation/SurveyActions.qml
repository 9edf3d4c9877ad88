import QtQuick
import Kivora.Growth
import Kivora.L10n
import Kivora.Widgets

// The survey's foot: Continue (needs a choice) over Skip (sends no answer).
Column {
    id: actions
    property AcquisitionSurveyScreenState model: null
    spacing: 8
    AppButton {
        objectName: "surveyContinue"
        width: actions.width
        label: L10n.strings.actionContinue
        enabled: actions.model !== null && actions.model.canContinue
        busy: actions.model !== null && actions.model.busy
        handler: () => actions.model.submit()
    }
    AppButton {
        objectName: "surveySkip"
        width: actions.width
        variant: AppButton.Text
        label: L10n.strings.actionSkip
        enabled: actions.model !== null && !actions.model.busy
        handler: () => actions.model.skip()
    }
}
