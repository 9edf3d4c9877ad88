import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// A round icon button whose tooltip is its spoken name; `busy` shows an 18-px spinner instead of the icon.
T.AbstractButton {
    id: button
    property string glyph: ""
    property bool busy: false
    property real diameter: 40
    width: diameter
    height: diameter
    implicitWidth: diameter
    implicitHeight: diameter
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
    contentItem: Item {
        KIcon {
            anchors.centerIn: parent
            visible: !button.busy
            size: 22
            color: button.enabled ? Theme.colors.onSurfaceVariant : Theme.colors.outline
            text: button.glyph
        }
        // Made only while busy: list rows carry one of these each.
        Loader {
            anchors.centerIn: parent
            active: button.busy
            sourceComponent: Spinner {
                objectName: "iconActionSpinner"
                width: 18
                height: 18
                color: Theme.colors.primary
            }
        }
    }
}
