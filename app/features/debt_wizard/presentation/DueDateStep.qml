pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtWizard
import Kivora.Widgets

// When a one-time loan is paid back: four quick dates (several may be selected on one day) and the date field.
StepBody {
    id: step
    objectName: "dueDateStep"
    property alias wizard: vm.wizard
    heading: vm.heading
    hint: vm.hint

    DueDateStepModel { id: vm }

    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: vm.chips
            ChoicePill {
                required property dueChip modelData
                required property int index
                objectName: "dueChip" + index
                label: modelData.label
                selected: modelData.selected
                handler: () => vm.choose(index)
            }
        }
    }

    DateField {
        objectName: "wizardDueDate"
        width: parent.width
        model: vm.date
        autofocus: true
    }
}
