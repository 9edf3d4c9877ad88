pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Widgets

// The hints under an amount: the amount in words, "Did you mean …?" and the quick chips from the leading edge
// (each chip's label reads left to right on its own).
Column {
    id: assist
    required property AmountAssistModel model
    signal caretToEnd()
    spacing: 6

    Connections {
        target: assist.model
        function onCaretToEnd(): void { assist.caretToEnd() }
    }

    // The words and the suggestion each come and go in an area that settles its height (none while empty: the
    // column leaves out its spacing).
    SmoothSize {
        id: wordsArea
        objectName: "amountWordsArea"
        visible: height > 0
        width: assist.width
        Item {
            width: wordsArea.width
            // The model, not the text's visibility: that is false while the area is (at 0).
            height: assist.model.words.length > 0 ? words.implicitHeight : 0
            KText {
                id: words
                objectName: "amountWords"
                visible: assist.model.words.length > 0
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: assist.model.centred ? Text.AlignHCenter : Text.AlignLeft
                text: assist.model.words
            }
        }
    }
    SmoothSize {
        id: suggestionArea
        objectName: "amountSuggestionArea"
        visible: height > 0
        width: assist.width
        Item {
            width: suggestionArea.width
            height: assist.model.suggestion.length > 0 ? suggestion.implicitHeight : 0
            Suggestion {
                id: suggestion
                visible: assist.model.suggestion.length > 0
                width: parent.width
                centred: assist.model.centred
                text: assist.model.suggestion
                onTapped: assist.model.chooseSuggestion()
            }
        }
    }
    Flow {
        objectName: "amountChips"
        visible: assist.model.chips.length > 0
        width: assist.width
        spacing: 8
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
