import QtQuick
import Kivora.Theme

// The theme's divider with 8 px above and below; between people, 4 px and indented past the avatars on the
// reading-start side (`people`, set by the row's piece).
ReportSliceRow {
    id: row
    property bool people: false
    bodyHeight: row.people ? 9 : 17

    Rectangle {
        anchors.left: parent.left
        anchors.leftMargin: row.people ? 48 : 0
        anchors.right: parent.right
        y: row.people ? 4 : 8
        height: Theme.components.divider.thickness
        color: Theme.components.divider.color
    }
}
