import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// A round translucent button over the camera: its icon, and its label beside it or only as tooltip and name.
T.Button {
    id: control
    property string glyph: ""
    property string label: ""
    property bool selected: false
    property bool showLabel: false
    implicitHeight: 48
    leftPadding: showLabel ? 16 : 13
    rightPadding: showLabel ? 16 : 13
    implicitWidth: showLabel ? implicitContentWidth + leftPadding + rightPadding : 48
    focusPolicy: Qt.StrongFocus
    Accessible.name: label
    ToolTip.visible: !showLabel && hovered
    ToolTip.text: label
    background: Rectangle {
        radius: height / 2
        color: control.selected ? Qt.rgba(1, 1, 1, 0.9) : Qt.rgba(0, 0, 0, control.down ? 0.6 : 0.45)
        border.color: control.activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.25)
        border.width: control.activeFocus ? 2 : 1
    }
    contentItem: Row {
        spacing: 8
        KIcon {
            anchors.verticalCenter: parent.verticalCenter
            text: control.glyph
            size: 22
            color: control.selected ? "#0F1B26" : "white"
        }
        KText {
            visible: control.showLabel
            anchors.verticalCenter: parent.verticalCenter
            color: control.selected ? "#0F1B26" : "white"
            style: Theme.text.labelLarge
            text: control.label
        }
    }
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
}
