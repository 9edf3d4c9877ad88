import QtQuick
import Kivora.Theme

// A row of the search panel: a debt (its icon, title and subtitle) or, with an initial, a person (the avatar and
// the name). Highlighted rows are the ones the arrow keys reached; a click or Enter opens the row.
ShellButton {
    id: row
    property string title
    property string subtitle
    property string initial
    property string spokenName
    property bool highlighted: false
    readonly property bool person: initial.length > 0
    height: person ? 48 : 52
    radius: 0
    // The keyboard stays in the search field; the rows are reached with the arrows.
    focusPolicy: Qt.NoFocus
    fill: highlighted ? Theme.components.navigation.selected : "transparent"
    text: spokenName

    Text {
        id: debtIcon
        visible: !row.person
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font.family: Theme.iconFontFamily
        font.pixelSize: 20
        color: Theme.components.navigation.debtIcon
        text: "\u{F1890}"
    }
    Rectangle {
        id: avatar
        visible: row.person
        width: 32; height: 32; radius: 16
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.components.navigation.avatar
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font: Theme.text.labelMedium.boldFont
            color: Theme.components.navigation.onAvatar
            text: row.initial
        }
    }
    Column {
        anchors.left: row.person ? avatar.right : debtIcon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        Text {
            width: parent.width
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            font: Theme.text.bodyMedium.font
            color: Theme.colors.onSurface
            text: row.title
        }
        Text {
            visible: text.length > 0
            width: parent.width
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            font: Theme.text.bodySmall.font
            color: Theme.colors.onSurfaceVariant
            text: row.subtitle
        }
    }
}
