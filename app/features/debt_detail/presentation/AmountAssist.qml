pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Theme
import Kivora.Widgets

// The hints under an amount: the amount in words, "Did you mean …?" and the quick chips (left to right).
Column {
    id: assist
    required property AmountAssistModel model
    signal caretToEnd()
    spacing: 6

    Connections {
        target: assist.model
        function onCaretToEnd(): void { assist.caretToEnd() }
    }

    KText {
            objectName: "amountWords"
            visible: assist.model.words.length > 0
            width: assist.width
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: assist.model.centred ? Text.AlignHCenter : Text.AlignLeft
            text: assist.model.words
    }
    Suggestion {
        visible: assist.model.suggestion.length > 0
        width: assist.width
        centred: assist.model.centred
        text: assist.model.suggestion
        onTapped: assist.model.chooseSuggestion()
    }
    Flow {
        objectName: "amountChips"
        visible: assist.model.chips.length > 0
        width: assist.width
        spacing: 8
        LayoutMirroring.enabled: false
        Repeater {
            model: assist.model.chips
            delegate: ChoicePill {
                required property string modelData
                required property int index
                objectName: "amountChip_" + index
                label: modelData
                handler: () => assist.model.chooseChip(index)
            }
        }
    }
}
