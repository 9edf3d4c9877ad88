import QtQuick
import Kivora.Home
import QtQuick.Controls.Basic as Basic
import Kivora.Theme
import Kivora.Widgets
import Kivora.DebtKernel

// One 48 x 48 button of the home header's pill: an icon in the muted colour, its tooltip as its name.
Tappable {
    id: button
    property string glyph: ""
    property string tooltip: ""
    property bool selected: false
    signal tapped()

    width: 48
    height: 48
    radius: 24
    layerShown: false
    text: tooltip
    Accessible.checkable: selected
    checked: selected
    onClicked: button.tapped()

    background: Rectangle {
        radius: width / 2
        color: button.selected ? Theme.colors.secondaryContainer
                               : button.pressed ? Theme.colors.surfaceContainerHighest : "transparent"
    }
    KIcon {
        anchors.centerIn: parent
        size: 24
        text: button.glyph
        color: Theme.colors.onSurfaceVariant
    }
    Basic.ToolTip.visible: button.hovered && button.tooltip !== ""
    Basic.ToolTip.text: button.tooltip
}
