pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kivora.Theme

// The kit's pressable base: one button for the pointer, the keyboard (a Tab stop; Space, Enter and Return press
// it) and screen readers (a button named by its `text`), with the kit's state layer and focus ring over its shape.
// A control that only knows `clicked` builds on this instead of a TapHandler, which the keyboard cannot reach.
T.AbstractButton {
    id: control

    // The shape the tint and the ring follow.
    property real radius: 0
    property color layerColor: Theme.colors.onSurface
    property int layerTone: StateLayer.Standard
    property bool layerShown: true
    property real ringMargin: 0

    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    // The tint and the ring are made only while they show: a list of tiles makes and rebinds none of them.
    Loader {
        z: -0.5
        anchors.fill: parent
        active: control.layerShown && control.enabled && (control.hovered || control.down)
        sourceComponent: StateLayer {
            objectName: "tappableLayer"
            visible: opacity > 0
            radius: control.radius
            color: control.layerColor
            tone: control.layerTone
            pressed: control.down
            hovered: control.hovered
        }
    }
    Loader {
        z: 2
        anchors.fill: parent
        active: control.visualFocus
        sourceComponent: FocusRing {
            objectName: "tappableFocus"
            shown: true
            margin: control.ringMargin
            baseRadius: control.radius
        }
    }
}
