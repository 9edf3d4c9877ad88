import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A step's scrolling page: the heading, the hint when there is one, then the content. Dragging the page takes the
// keyboard focus away.
Flickable {
    id: body
    objectName: "stepBody"
    property string heading: ""
    property string hint: ""
    default property alias content: column.data
    readonly property real margin: width >= 600 ? 24 : 16

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * body.margin
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    onMovementStarted: body.forceActiveFocus()

    Column {
        id: column
        x: body.margin
        y: body.margin
        width: body.width - 2 * body.margin
        spacing: 16

        KText {
            objectName: "stepHeading"
            width: parent.width
            wrapMode: Text.Wrap
            style: Theme.text.headlineSmall
            text: body.heading
        }
        KText {
            objectName: "stepHint"
            visible: body.hint.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.colors.onSurfaceVariant
            text: body.hint
        }
    }
}
