import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The large centred amount: the number and its currency symbol ("$" before, the dinar tag after, at 0.6 of the
// number's size) left to right and shrinking together, a short underline, the error text, then the hints
// centred with the chips.
FocusScope {
    id: hero
    required property AmountFieldModel model
    property bool autofocus: false
    readonly property real fontSize: Theme.text.displaySmall.size > 0 ? Theme.text.displaySmall.size : 34
    implicitWidth: 320
    implicitHeight: column.implicitHeight
    Component.onCompleted: if (hero.autofocus) input.forceActiveFocus()
    // The wizard's step learns it only once its model has the wizard's state.
    onAutofocusChanged: if (hero.autofocus) input.forceActiveFocus()

    // The user's edit through the C++ formatter, then to the field; the number follows the field again.
    function takeEdit(): void { hero.apply(hero.model.format(input.text, input.cursorPosition)) }
    function apply(formatted: amountFormat): void {
        if (formatted.text !== input.text) {
            input.text = formatted.text
            input.text = Qt.binding(() => hero.model.field.text)
        }
        input.cursorPosition = formatted.cursor
        hero.model.field.edit(formatted.text)
    }

    Column {
        id: column
        width: parent.width
        spacing: 8

        Item {
            objectName: "heroAmountRow"
            width: parent.width
            height: line.height * line.scale
            // The whole row takes the press: the field itself is only as wide as its number.
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.IBeamCursor
                onClicked: {
                    input.forceActiveFocus(Qt.MouseFocusReason)
                    input.cursorPosition = input.length
                }
            }
            Row {
                id: line
                LayoutMirroring.enabled: false
                anchors.centerIn: parent
                readonly property real natural: implicitWidth
                scale: natural > parent.width && natural > 0 ? parent.width / natural : 1
                spacing: 4
                KText {
                    id: before
                    visible: hero.model.symbolFirst
                    anchors.baseline: input.baseline
                    size: hero.fontSize * 0.6
                    weight: Font.Bold
                    color: Theme.colors.onSurfaceVariant
                    text: hero.model.currencyTag
                }
                T.TextField {
                    id: input
                    objectName: "heroAmountInput"
                    focus: true
                    width: Math.max(40, contentWidth + 4)
                    // A template field has no size of its own: without one the number is never drawn.
                    implicitHeight: Math.max(contentHeight, hero.fontSize * 1.25)
                    padding: 0
                    background: null
                    horizontalAlignment: TextInput.AlignHCenter
                    font.pixelSize: hero.fontSize
                    font.bold: true
                    color: Theme.colors.onSurface
                    placeholderText: "0"
                    placeholderTextColor: Theme.colors.outlineVariant
                    inputMethodHints: hero.model.inputHints
                    text: hero.model.field.text
                    Accessible.name: hero.model.field.label
                    onTextEdited: hero.takeEdit()
                }
                KText {
                    visible: !hero.model.symbolFirst
                    anchors.baseline: input.baseline
                    size: hero.fontSize * 0.6
                    weight: Font.Bold
                    color: Theme.colors.onSurfaceVariant
                    text: hero.model.currencyTag
                }
            }
        }
        Rectangle {
            objectName: "heroUnderline"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 180
            height: 2
            radius: 1
            color: hero.model.field.hasError ? Theme.colors.error : Theme.colors.primary
        }
        Item {
            width: parent.width
            clip: true
            height: hero.model.field.hasError ? error.implicitHeight : 0
            Behavior on height {
                enabled: !Motion.reduced
                NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
            }
            KText {
                id: error
                objectName: "heroError"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                style: Theme.text.bodySmall
                color: Theme.colors.error
                wrapMode: Text.Wrap
                text: hero.model.field.error
            }
        }
        AmountAssist {
            width: parent.width
            model: hero.model.assist
            onCaretToEnd: input.cursorPosition = input.length
        }
    }
}
