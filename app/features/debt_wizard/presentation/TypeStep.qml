pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtWizard

// What kind of debt: the three cards; a pick moves on.
StepBody {
    id: step
    objectName: "typeStep"
    property alias wizard: model.wizard
    heading: model.heading

    TypeStepModel { id: model }

    Repeater {
        model: model.cards
        DebtTypeCard {
            required property debtTypeCard modelData
            required property int index
            width: parent ? parent.width : 0
            type: modelData.type
            label: modelData.label
            hint: modelData.hint
            selected: modelData.selected
            focus: index === 0
            onClicked: model.pick(modelData.type)
        }
    }
}
