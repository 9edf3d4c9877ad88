import QtQuick
import Kivora.Debts
import QtQuick.Controls.Basic as Basic
import Kivora.Theme
import Kivora.Widgets

// One 48 x 48 button of the home header's pill: an icon in the muted colour, its tooltip as its name.
Item {
    id: button
    property string glyph: ""
    property string tooltip: ""
    property bool selected: false
    signal tapped()

    width: 48
    height: 48
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.checkable: selected
    Accessible.checked: selected
    Accessible.onPressAction: button.tapped()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.selected ? Theme.colors.secondaryContainer
                               : tap.pressed ? Theme.colors.surfaceContainerHighest : "transparent"
    }
    KIcon {
        anchors.centerIn: parent
        size: 24
        text: button.glyph
        color: Theme.colors.onSurfaceVariant
    }
    TapHandler {
        id: tap
        onTapped: button.tapped()
    }
    HoverHandler { id: hover }
    Basic.ToolTip.visible: hover.hovered && button.tooltip !== ""
    Basic.ToolTip.text: button.tooltip
}
