pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.DebtWizard
import Kivora.L10n
import Kivora.Widgets
import Kivora.Theme

// The currency, the amount (not for an open account), the reason with its suggestions, the note and the photo.
StepBody {
    id: step
    objectName: "amountStep"
    property alias wizard: vm.wizard
    heading: vm.heading
    hint: vm.hint

    AmountStepModel { id: vm }

    SegmentedToggle {
        objectName: "wizardCurrency"
        width: parent.width
        options: [{value: "iqd", label: L10n.strings.currencyIqd, glyph: ""},
                  {value: "usd", label: L10n.strings.currencyUsd, glyph: ""}]
        selected: vm.currency
        onChangeRequested: value => vm.setCurrency(value)
    }

    HeroAmountField {
        objectName: "wizardAmount"
        visible: vm.showAmount
        width: parent.width
        model: vm.amount
        autofocus: vm.showAmount && vm.amountAutofocus
    }

    AppTextField {
        objectName: "wizardReason"
        width: parent.width
        field: vm.reason
        label: L10n.strings.fieldTitle
        prefixGlyph: Theme.glyph(Icon.Label)
        maximumLength: 100
    }

    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: vm.suggestions
            ChoicePill {
                required property string modelData
                required property int index
                objectName: "suggestion" + index
                label: modelData
                handler: () => vm.suggest(index)
            }
        }
    }

    AppTextField {
        objectName: "wizardNote"
        width: parent.width
        field: vm.note
        label: L10n.strings.fieldNoteOptional
        prefixGlyph: Theme.glyph(Icon.NoteOutline)
        maximumLength: 1000
    }

    PhotoQueueField {
        width: parent.width
        queueKey: vm.photoKey
    }
}
