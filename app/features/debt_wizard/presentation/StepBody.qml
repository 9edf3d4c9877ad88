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

    // The field with the keyboard comes into view, so Tab walks a long page (and reaches the rows a long schedule
    // keeps hidden while they are far from the view).
    function reveal(item: Item): void {
        let at = item
        while (at !== null && at !== column) at = at.parent
        if (at === null) return
        const top = item.mapToItem(body.contentItem, 0, 0).y
        const bottom = top + item.height
        const last = Math.max(0, body.contentHeight - body.height)
        if (top < body.contentY) body.contentY = Math.max(0, top - body.margin)
        else if (bottom > body.contentY + body.height)
            body.contentY = Math.min(last, bottom - body.height + body.margin)
    }
    Connections {
        target: body.Window.window
        function onActiveFocusItemChanged(): void {
            if (body.Window.activeFocusItem !== null) body.reveal(body.Window.activeFocusItem)
        }
    }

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
