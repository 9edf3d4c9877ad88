import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// A labelled amount: always written left to right and aligned right in a right-to-left layout, formatted live
// in C++, the currency tag at the end; under it the words, the suggestion and the chips. Every text lives in the
// model's FieldState.
FocusScope {
    id: root
    required property AmountFieldModel model
    property bool autofocus: false
    property alias input: text.input
    signal submitted()

    implicitWidth: 320
    implicitHeight: column.implicitHeight
    Component.onCompleted: if (root.autofocus) text.input.forceActiveFocus()

    Column {
        id: column
        width: parent.width
        spacing: 6
        AppTextField {
            id: text
            objectName: "amountInput"
            width: parent.width
            focus: true
            field: root.model.field
            label: root.model.field.label
            helpText: root.model.helpText
            leftToRight: true
            textAlignment: L10n.rightToLeft ? TextInput.AlignRight : TextInput.AlignLeft
            formatter: (value, cursor) => root.model.format(value, cursor)
            input.inputMethodHints: root.model.inputHints
            suffix: CurrencyTag { text: root.model.currencyTag }
            onSubmitted: root.submitted()
        }
        AmountAssist {
            width: parent.width
            model: root.model.assist
            onCaretToEnd: text.moveCaretToEnd()
        }
    }
}
