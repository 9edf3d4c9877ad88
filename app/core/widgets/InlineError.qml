import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A form's general error under its fields: nothing without a message; with one, a tinted box (12 padding and
// corners) with the error icon and the message in the dark danger text, 12 of space below. The height follows
// smoothly. (Qt 6.4 has no live regions: the box carries the message as its name and nothing is announced.)
SmoothSize {
    id: root
    objectName: "inlineError"
    property string message: ""
    width: parent ? parent.width : 320

    Item {
        width: root.width
        height: root.message.length > 0 ? box.height + 12 : 0
        Rectangle {
            id: box
            objectName: "inlineErrorBox"
            visible: root.message.length > 0
            width: parent.width
            height: row.implicitHeight + 24
            radius: 12
            color: Theme.kColors.negativeContainer
            Accessible.role: Accessible.AlertMessage
            Accessible.name: root.message
            Row {
                id: row
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                KIcon {
                    size: 20
                    color: Theme.kColors.onNegativeContainer
                    text: Theme.glyph(Icon.AlertCircle)
                }
                KText {
                    objectName: "inlineErrorText"
                    width: parent.width - 28
                    style: Theme.text.bodyMedium
                    color: Theme.kColors.onNegativeContainer
                    wrapMode: Text.Wrap
                    text: root.message
                }
            }
        }
    }
}
