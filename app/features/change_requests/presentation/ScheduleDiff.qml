import QtQuick
import Kivora.ChangeRequests
import Kivora.Theme
import Kivora.Widgets

// The schedule of a reschedule request: what is left, then "Now" and "Proposed" side by side from 340 (equal
// widths and heights, 12 apart), else one above the other.
Column {
    id: diff
    objectName: "scheduleDiff"
    property changeScheduleView schedule
    property bool sideBySide: true
    width: parent ? parent.width : 320
    spacing: 12

    KText {
        width: diff.width
        text: diff.schedule.remaining
        style: Theme.text.bodyMedium
    }
    Grid {
        id: grid
        columns: diff.sideBySide ? 2 : 1
        spacing: 12
        readonly property real cell: diff.sideBySide ? (diff.width - 12) / 2 : diff.width
        readonly property real tallest: Math.max(current.implicitHeight, proposed.implicitHeight)
        ScheduleColumn {
            id: current
            objectName: "scheduleCurrent"
            width: grid.cell
            height: diff.sideBySide ? grid.tallest : implicitHeight
            title: diff.schedule.currentTitle
            rows: diff.schedule.current
        }
        ScheduleColumn {
            id: proposed
            objectName: "scheduleProposed"
            width: grid.cell
            height: diff.sideBySide ? grid.tallest : implicitHeight
            title: diff.schedule.proposedTitle
            rows: diff.schedule.proposed
            highlight: true
        }
    }
}
