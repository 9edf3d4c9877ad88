pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtWizard

// What kind of debt: the three cards; a pick moves on.
StepBody {
    id: step
    objectName: "typeStep"
    property alias wizard: vm.wizard
    heading: vm.heading

    TypeStepModel { id: vm }

    Repeater {
        model: vm.cards
        DebtTypeCard {
            required property debtTypeCard modelData
            required property int index
            width: parent ? parent.width : 0
            type: modelData.type
            label: modelData.label
            hint: modelData.hint
            selected: modelData.selected
            focus: index === 0
            onClicked: vm.pick(modelData.type)
        }
    }
}
