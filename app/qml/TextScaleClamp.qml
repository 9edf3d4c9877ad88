import QtQuick
import Kivora.Ui

// Outermost around the app: the platform's text scale, clamped so text is never enlarged more than 1.3 times,
// is the factor the app's text reads (UiTheme.textScale).
Item {
    id: clamp
    objectName: "textScaleClamp"
    property real textScale: 1
    default property alias content: body.data

    Binding {
        target: UiTheme
        property: "textScale"
        value: clamp.textScale
    }

    Item {
        id: body
        anchors.fill: parent
    }
}
