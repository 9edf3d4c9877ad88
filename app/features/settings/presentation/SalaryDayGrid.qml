import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Theme

// Days 1 to 31 in reading order from the start side, seven circles and six 4 px gaps to a row, rows 4 apart;
// numbers in the chosen digit style.
Item {
    id: grid
    objectName: "salaryDayGrid"
    property int selectedDay: 1
    signal picked(int day)
    readonly property real side: Math.max(24, (width - 24) / 7)
    width: parent ? parent.width : 320
    height: flow.implicitHeight

    Flow {
        id: flow
        // Follows the inherited mirroring: in right-to-left layouts day 1 sits at the right.
        width: grid.side * 7 + 24 + 0.5
        anchors.left: parent.left
        spacing: 4
        Repeater {
            model: 31
            delegate: Rectangle {
                id: circle
                required property int index
                readonly property int day: index + 1
                readonly property bool selected: day === grid.selectedDay
                objectName: "day_" + day
                width: grid.side
                height: grid.side
                radius: width / 2
                color: selected ? Theme.colors.primary : Theme.colors.surfaceContainerHigh
                Behavior on color { ColorAnimation { duration: 200 } }
                Accessible.role: Accessible.Button
                Accessible.name: label.text
                Accessible.checked: selected
                Text {
                    id: label
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    font: Theme.text.titleSmall.font
                    color: circle.selected ? Theme.colors.onPrimary : Theme.colors.onSurface
                    text: L10n.format.digits(String(circle.day))
                }
                MouseArea { anchors.fill: parent; onClicked: grid.picked(circle.day) }
            }
        }
    }
}
