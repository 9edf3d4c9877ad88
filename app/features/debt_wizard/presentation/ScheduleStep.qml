pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtWizard
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The installments: down payment, count, frequency, salary day, first date, rounding (dinars), the generate
// button with its error, then the stale note and one editor per row.
StepBody {
    id: step
    objectName: "scheduleStep"
    property alias wizard: vm.wizard
    heading: vm.heading
    hint: vm.hint

    ScheduleStepModel { id: vm }

    AmountField {
        objectName: "scheduleDown"
        visible: vm.showDown
        width: parent.width
        model: vm.down
    }

    Item {
        width: parent.width
        height: counter.height
        KText {
            anchors.left: parent.left
            anchors.right: counter.left
            anchors.verticalCenter: parent.verticalCenter
            style: Theme.text.titleSmall
            text: L10n.strings.fieldCount
        }
        Stepper {
            id: counter
            anchors.right: parent.right
            valueText: vm.countText
            canDecrease: vm.canDecrease
            canIncrease: vm.canIncrease
            onDecreaseRequested: vm.decrease()
            onIncreaseRequested: vm.increase()
        }
    }

    KText {
        width: parent.width
        style: Theme.text.titleSmall
        text: L10n.strings.fieldFrequency
    }
    SegmentedToggle {
        objectName: "scheduleFrequency"
        width: parent.width
        options: [{value: "monthly", label: L10n.strings.freqMonthly, glyph: ""},
                  {value: "biweekly", label: L10n.strings.freqBiweekly, glyph: ""},
                  {value: "weekly", label: L10n.strings.freqWeekly, glyph: ""}]
        selected: vm.frequency
        onChangeRequested: value => vm.setFrequency(value)
    }
    ChoicePill {
        objectName: "scheduleSalaryDay"
        visible: vm.showSalaryChip
        glyph: Theme.glyph(Icon.Calendar)
        label: vm.salaryLabel
        selected: vm.salarySelected
        handler: () => vm.toggleSalaryDay()
    }

    DateField {
        objectName: "scheduleFirstDate"
        width: parent.width
        model: vm.firstDate
    }

    KText {
        visible: vm.showRounding
        width: parent.width
        style: Theme.text.titleSmall
        text: L10n.strings.fieldRoundTo
    }
    Flow {
        visible: vm.showRounding
        width: parent.width
        spacing: 8
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        Repeater {
            model: vm.roundChips
            ChoicePill {
                required property roundChip modelData
                required property int index
                objectName: "roundChip" + index
                label: modelData.label
                selected: modelData.selected
                handler: () => vm.chooseRounding(index - 1)
            }
        }
    }

    AppButton {
        objectName: "scheduleGenerate"
        width: parent.width
        variant: AppButton.Secondary
        glyph: Theme.glyph(Icon.BoomGateArrowUpOutline)
        label: vm.generateLabel
        enabled: vm.canGenerate
        busy: vm.busy
        handler: () => vm.generate()
    }
    InlineError {
        objectName: "scheduleError"
        width: parent.width
        visible: vm.generateError.length > 0
        message: vm.generateError
    }

    InfoNote {
        objectName: "scheduleStale"
        visible: vm.hasSchedule && vm.stale
        width: parent.width
        text: L10n.strings.scheduleStale
    }
    KText {
        visible: vm.hasSchedule
        width: parent.width
        style: Theme.text.titleMedium
        text: L10n.strings.scheduleEditTitle
    }
    KText {
        visible: vm.hasSchedule
        width: parent.width
        wrapMode: Text.Wrap
        style: Theme.text.bodySmall
        text: L10n.strings.scheduleEditHint
    }
    Repeater {
        model: vm.rows
        // A row more than a screen away from the view is hidden behind a slot of its last height (the row with
        // the keyboard stays): a keystroke in one row then neither draws, moves nor hit-tests the rest of a long
        // schedule.
        Item {
            id: slot
            required property ScheduleRowModel modelData
            property real shownHeight: 0
            readonly property bool near: slot.y + slot.shownHeight >= step.contentY - step.height
                                         && slot.y <= step.contentY + 2 * step.height
            width: parent ? parent.width : 0
            height: slot.shownHeight
            ScheduleRowEditor {
                id: editor
                width: slot.width
                visible: slot.near || editor.typing
                row: slot.modelData
                // Hidden, its own layout stops; the slot keeps the height the row had on screen.
                onImplicitHeightChanged: if (editor.visible) slot.shownHeight = editor.implicitHeight
                onVisibleChanged: if (editor.visible) slot.shownHeight = editor.implicitHeight
                Component.onCompleted: slot.shownHeight = editor.implicitHeight
            }
        }
    }
}
