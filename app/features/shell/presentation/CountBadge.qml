import QtQuick
import Kivora.Shell
import Kivora.Ui

// Nothing below 1, "9+" from 10.
Rectangle {
    id: badge
    property int count: 0
    property color ring: UiTheme.bar
    visible: count >= 1
    height: 18
    width: Math.max(18, label.implicitWidth + 8)
    radius: 9
    color: UiTheme.badge
    border.color: ring
    border.width: 2
    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.family: UiTheme.fontFamily
        font.pixelSize: 10
        font.bold: true
        color: "white"
        text: ShellModel.badgeText(badge.count)
    }
}
