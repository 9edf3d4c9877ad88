import QtQuick
import QtQuick.Controls
import Kivora.Theme
import Kivora.Widgets

// One row of a debts menu: an 18 px icon (when it has one), 12, the label; 48 high.
MenuItem {
    id: entry
    property string label: ""
    property string glyph: ""
    height: 48
    leftPadding: 16
    rightPadding: 16
    hoverEnabled: true
    text: label
    Accessible.name: label
    // A screen reader's press chooses the row as a click does.
    Accessible.onPressAction: if (entry.enabled) entry.clicked()
    readonly property color stateColor: Theme.colors.onSurface
    background: Rectangle {
        color: entry.down ? Qt.rgba(entry.stateColor.r, entry.stateColor.g, entry.stateColor.b, 0.1)
               : entry.highlighted || entry.hovered ? Qt.rgba(entry.stateColor.r, entry.stateColor.g, entry.stateColor.b, 0.06)
               : "transparent"
    }
    contentItem: Row {
        spacing: 12
        KIcon {
            visible: entry.glyph.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: entry.glyph
            size: 18
            color: Theme.colors.onSurfaceVariant
        }
        KText {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.label
            style: Theme.text.bodyLarge
        }
    }
}
