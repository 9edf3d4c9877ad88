import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Ui

// Days 1 to 31 in reading order, seven to a row; numbers in the chosen digit style.
Flow {
    id: grid
    objectName: "salaryDayGrid"
    property int selectedDay: 1
    signal picked(int day)
    readonly property real side: Math.max(24, (width - 24) / 7)
    spacing: 4
    layoutDirection: L10n.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight

    Repeater {
        model: 31
        delegate: Rectangle {
            required property int index
            readonly property int day: index + 1
            objectName: "day_" + day
            width: grid.side
            height: grid.side
            radius: width / 2
            color: day === grid.selectedDay ? UiTheme.primary : UiTheme.surfaceContainerHigh
            Behavior on color { ColorAnimation { duration: 200 } }
            Accessible.role: Accessible.Button
            Accessible.name: text.text
            Text {
                id: text
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.family: UiTheme.fontFamily
                font.pixelSize: 14
                font.bold: true
                color: parent.day === grid.selectedDay ? UiTheme.onPrimary : UiTheme.onSurface
                text: L10n.displayDigits(String(parent.day))
            }
            MouseArea { anchors.fill: parent; onClicked: grid.picked(parent.day) }
        }
    }
}
