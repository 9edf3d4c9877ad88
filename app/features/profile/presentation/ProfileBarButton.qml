import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// A round icon button of the profile's bar and header: the symbol, its tooltip and spoken name, a focus ring;
// `tile` draws it as a rounded square on the primary container instead (the QR tile).
T.AbstractButton {
    id: button
    property string glyph: ""
    property string tooltip: ""
    property bool mirrorGlyph: false
    property bool tile: false
    property real glyphSize: 24
    property color glyphColor: Theme.components.appBar.iconColor
    property string heroTag: ""

    implicitWidth: 48
    implicitHeight: 48
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: button.tooltip
    Accessible.onPressAction: button.clicked()
    ToolTip.visible: hovered && button.tooltip.length > 0
    ToolTip.delay: 600
    ToolTip.text: button.tooltip
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    background: Item {
        Rectangle {
            visible: button.tile
            anchors.fill: parent
            radius: 12
            color: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                           Theme.colors.primaryContainer.b, 0.7)
        }
        StateLayer {
            radius: button.tile ? 12 : width / 2
            color: Theme.colors.onSurface
            tone: StateLayer.Icon
            pressed: button.pressed
            hovered: button.hovered
        }
        FocusRing {
            shown: button.visualFocus
            baseRadius: button.tile ? 12 : width / 2
        }
    }
    contentItem: KIcon {
        size: button.glyphSize
        color: button.glyphColor
        text: button.glyph
        transform: Scale {
            origin.x: button.availableWidth / 2
            xScale: button.mirrorGlyph && button.LayoutMirroring.enabled ? -1 : 1
        }
    }
}
