import QtQuick
import Kivora.Ui

// Outermost around the app: the platform's text scale, clamped so text is never enlarged more than 1.3 times,
// is handed to UiTheme.textScale. Qt 6.4 gives no platform text scale, so the factor is always 1 and no text
// reads it yet.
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
