pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kivora.Settings
import Kivora.Theme

// Days 1 to 31 in reading order from the start side, seven circles and six 4 px gaps to a row, rows 4 apart;
// numbers in the chosen digit style. Each day is a button: Tab reaches the grid's days, Space or Enter picks one,
// the arrows move by a day along the row (following the reading direction) and by a week up and down.
Item {
    id: grid
    objectName: "salaryDayGrid"
    // ChoiceListModel of the days: code (the day's number), label (in the chosen digits), selected.
    property alias days: repeater.model
    signal picked(int day)
    readonly property real side: Math.max(24, (width - 24) / 7)
    width: parent ? parent.width : 320
    height: flow.implicitHeight

    function focusDay(day: int): void {
        const item = repeater.itemAt(day - 1);
        if (item) item.forceActiveFocus(Qt.TabFocusReason);
    }

    Flow {
        id: flow
        // Follows the inherited mirroring: in right-to-left layouts day 1 sits at the right.
        width: grid.side * 7 + 24 + 0.5
        anchors.left: parent.left
        spacing: 4
        Repeater {
            id: repeater
            delegate: T.AbstractButton {
                id: circle
                required property int index
                required property string label
                required property bool selected
                readonly property int day: index + 1
                objectName: "day_" + day
                width: grid.side
                height: grid.side
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.RadioButton
                Accessible.name: label
                Accessible.checkable: true
                checked: selected
                onClicked: grid.picked(day)
                Keys.onReturnPressed: grid.picked(day)
                Keys.onEnterPressed: grid.picked(day)
                Keys.onRightPressed: grid.focusDay(Math.max(1, Math.min(31, day + (circle.mirrored ? -1 : 1))))
                Keys.onLeftPressed: grid.focusDay(Math.max(1, Math.min(31, day + (circle.mirrored ? 1 : -1))))
                Keys.onDownPressed: grid.focusDay(Math.min(31, day + 7))
                Keys.onUpPressed: grid.focusDay(Math.max(1, day - 7))

                background: Rectangle {
                    objectName: "dayCircle"
                    radius: width / 2
                    // On the raised sheet the circles take the step above it, so they stay visible in dark mode.
                    color: circle.selected ? Theme.colors.primary
                           : Theme.isDark ? Theme.colors.surfaceContainerHighest : Theme.colors.surfaceContainerHigh
                    border.width: circle.visualFocus ? 2.5 : 0
                    border.color: circle.selected ? Theme.colors.onSurface : Theme.colors.primary
                    Behavior on color { ColorAnimation { duration: 200 } }
                }
                contentItem: Text {
                    objectName: "dayLabel"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    font: Theme.text.titleSmall.font
                    color: circle.selected ? Theme.colors.onPrimary : Theme.colors.onSurface
                    text: circle.label
                }
            }
        }
    }
}
