import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// An icon button of the app bar with its tooltip as its spoken name.
T.AbstractButton {
    id: button
    property string glyph: ""
    property bool mirrorGlyph: false
    width: 48
    height: 48
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: button.text
    Accessible.onPressAction: if (button.enabled) button.clicked()
    Keys.onReturnPressed: if (button.enabled) button.clicked()
    Keys.onEnterPressed: if (button.enabled) button.clicked()
    T.ToolTip.visible: hovered && text.length > 0
    T.ToolTip.text: text
    T.ToolTip.delay: 600
    background: Item {
        StateLayer {
            radius: width / 2
            color: Theme.colors.onSurface
            tone: StateLayer.Icon
            pressed: button.pressed
            hovered: button.hovered
        }
        FocusRing {
            shown: button.visualFocus
            baseRadius: width / 2
        }
    }
    contentItem: KIcon {
        size: 24
        color: button.enabled ? Theme.components.appBar.iconColor : Theme.colors.outline
        text: button.glyph
        transform: Scale {
            origin.x: button.availableWidth / 2
            xScale: button.mirrorGlyph && button.LayoutMirroring.enabled ? -1 : 1
        }
    }
}
