pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.DebtWizard
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The installments: down payment, count, frequency, salary day, first date, rounding (dinars), the generate
// button with its error, then the stale note and one editor per row.
StepBody {
    id: step
    objectName: "scheduleStep"
    property alias wizard: model.wizard
    heading: model.heading
    hint: model.hint

    ScheduleStepModel { id: model }

    AmountField {
        objectName: "scheduleDown"
        visible: model.showDown
        width: parent.width
        model: model.down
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
            valueText: model.countText
            canDecrease: model.canDecrease
            canIncrease: model.canIncrease
            onDecreaseRequested: model.decrease()
            onIncreaseRequested: model.increase()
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
        selected: model.frequency
        onChangeRequested: value => model.setFrequency(value)
    }
    ChoicePill {
        objectName: "scheduleSalaryDay"
        visible: model.showSalaryChip
        glyph: "\u{F00ED}"
        label: model.salaryLabel
        selected: model.salarySelected
        handler: () => model.toggleSalaryDay()
    }

    DateField {
        objectName: "scheduleFirstDate"
        width: parent.width
        model: model.firstDate
    }

    KText {
        visible: model.showRounding
        width: parent.width
        style: Theme.text.titleSmall
        text: L10n.strings.fieldRoundTo
    }
    Flow {
        visible: model.showRounding
        width: parent.width
        spacing: 8
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        Repeater {
            model: model.roundChips
            ChoicePill {
                required property roundChip modelData
                required property int index
                objectName: "roundChip" + index
                label: modelData.label
                selected: modelData.selected
                handler: () => model.chooseRounding(index - 1)
            }
        }
    }

    AppButton {
        objectName: "scheduleGenerate"
        width: parent.width
        variant: AppButton.Secondary
        glyph: "\u{F0E8D}"
        label: model.generateLabel
        enabled: model.canGenerate
        busy: model.busy
        handler: () => model.generate()
    }
    InlineError {
        objectName: "scheduleError"
        width: parent.width
        visible: model.generateError.length > 0
        message: model.generateError
    }

    InfoNote {
        objectName: "scheduleStale"
        visible: model.hasSchedule && model.stale
        width: parent.width
        text: L10n.strings.scheduleStale
    }
    KText {
        visible: model.hasSchedule
        width: parent.width
        style: Theme.text.titleMedium
        text: L10n.strings.scheduleEditTitle
    }
    KText {
        visible: model.hasSchedule
        width: parent.width
        wrapMode: Text.Wrap
        style: Theme.text.bodySmall
        text: L10n.strings.scheduleEditHint
    }
    Repeater {
        model: model.rowCount
        ScheduleRowEditor {
            required property int index
            width: parent ? parent.width : 0
            row: model.row(index)
        }
    }
}
