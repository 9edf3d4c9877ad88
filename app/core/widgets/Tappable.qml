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

    StateLayer {
        objectName: "tappableLayer"
        z: -0.5
        visible: control.layerShown && opacity > 0
        radius: control.radius
        color: control.layerColor
        tone: control.layerTone
        active: control.enabled
        pressed: control.down
        hovered: control.hovered
    }
    FocusRing {
        objectName: "tappableFocus"
        z: 2
        shown: control.visualFocus
        margin: control.ringMargin
        baseRadius: control.radius
    }
}
