import QtQuick
import Kivora.Settings
import Kivora.Ui

// A selectable row, marked when it is the current value.
Rectangle {
    id: row
    property string label: ""
    property string subtitle: ""
    property string icon: ""
    property bool selected: false
    signal picked()
    width: parent ? parent.width : 320
    height: 56
    radius: 12
    color: selected ? Qt.rgba(UiTheme.primaryContainer.r, UiTheme.primaryContainer.g, UiTheme.primaryContainer.b, 0.8)
                    : "transparent"
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checked: selected

    Row {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12
        Text {
            visible: row.icon.length > 0
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.family: UiTheme.iconFamily
            font.pixelSize: 22
            color: UiTheme.primary
            text: row.icon
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 80
            Text {
                width: parent.width
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: UiTheme.fontFamily
                font.pixelSize: 16
                font.bold: row.selected
                color: UiTheme.onSurface
                horizontalAlignment: Text.AlignLeft
                text: row.label
            }
            Text {
                visible: row.subtitle.length > 0
                width: parent.width
                textFormat: Text.PlainText
                font.family: UiTheme.fontFamily
                font.pixelSize: 12
                color: UiTheme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
                text: row.subtitle
            }
        }
    }
    Text {
        visible: row.selected
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 16
        textFormat: Text.PlainText
        font.family: UiTheme.iconFamily
        font.pixelSize: 22
        color: UiTheme.primary
        text: "\u{F012C}"
    }
    MouseArea { anchors.fill: parent; onClicked: row.picked() }
}
