import QtQuick
import QtQuick.Templates as T
import Kivora.Settings
import Kivora.Theme

// A selectable card row, at least 60 px high, marked when it is the current value: the optional icon, the title
// with its second line, and the check circle at the end. An 8 px gap follows it. A radio button to the keyboard
// and screen readers: Tab reaches it, Space or Enter picks it, the up and down arrows move to its neighbours.
T.AbstractButton {
    id: row
    property string label: ""
    property string subtitle: ""
    property string glyph: ""
    property bool selected: false
    signal picked()
    width: parent ? parent.width : 320
    implicitHeight: card.height + 8
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    onClicked: picked()
    Keys.onReturnPressed: picked()
    Keys.onEnterPressed: picked()
    Keys.onUpPressed: row.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onDownPressed: row.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)

    function tinted(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    Rectangle {
        id: card
        objectName: "choiceCard"
        width: parent.width
        height: Math.max(60, texts.implicitHeight + 24)
        radius: 16
        color: row.selected ? row.tinted(Theme.colors.primaryContainer, 0.6) : Theme.kColors.card
        // The keyboard's place shows as a thicker primary outline.
        border.color: row.selected || row.visualFocus ? Theme.colors.primary : Theme.kColors.cardBorder
        border.width: row.visualFocus ? 2.5 : row.selected ? 1.6 : 1
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }

        Text {
            id: leading
            visible: row.glyph.length > 0
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.family: Theme.iconFontFamily
            font.pixelSize: 24
            color: Theme.colors.primary
            text: row.glyph
        }
        Column {
            id: texts
            anchors.left: leading.visible ? leading.right : parent.left
            anchors.leftMargin: leading.visible ? 12 : 16
            anchors.right: check.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "choiceTitle"
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: Theme.text.titleMedium.font
                color: Theme.colors.onSurface
                text: row.label
            }
            Text {
                visible: row.subtitle.length > 0
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: Theme.text.bodySmall.font
                color: Theme.colors.onSurfaceVariant
                text: row.subtitle
            }
        }
        // Filled and primary when chosen, an outlined circle otherwise; the two cross-fade.
        Item {
            id: check
            width: 24; height: 24
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 24
                color: Theme.colors.outline
                opacity: row.selected ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 200 } }
                text: "\u{F0130}"
            }
            Text {
                objectName: "choiceCheck"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 24
                color: Theme.colors.primary
                opacity: row.selected ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                text: "\u{F05E0}"
            }
        }
    }
}
