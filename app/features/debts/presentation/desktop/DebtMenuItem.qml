import QtQuick
import Kivora.Debts
import QtQuick.Controls
import Kivora.Theme
import Kivora.Widgets

// One row of a debt's menu: an 18 px icon, 12, the label; 48 high.
MenuItem {
    id: entry
    property string label: ""
    property string glyph: ""
    height: 48
    text: label
    Accessible.name: label
    contentItem: Row {
        spacing: 12
        leftPadding: 4
        KIcon {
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
