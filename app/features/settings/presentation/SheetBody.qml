import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui

// The standard sheet body: the title (large title style), the message 8 below (medium body, muted), then 16
// below it the content.
SheetPage {
    id: body
    property string title: ""
    property string message: ""
    default property alias content: slot.data
    implicitHeight: column.implicitHeight
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Column {
        id: column
        width: parent.width

        Text {
            objectName: "sheetTitle"
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Theme.text.titleLarge.font
            // Line heights are multiples of the font size, not of the font's own (taller) line.
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(Theme.text.titleLarge.size * Theme.text.titleLarge.lineHeight)
            color: Theme.colors.onSurface
            text: body.title
        }
        Item { width: 1; height: 8; visible: body.message.length > 0 }
        Text {
            objectName: "sheetMessage"
            visible: body.message.length > 0
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Theme.text.bodyMedium.font
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(Theme.text.bodyMedium.size * Theme.text.bodyMedium.lineHeight)
            color: Theme.colors.onSurfaceVariant
            text: body.message
        }
        Item { width: 1; height: 16 }
        Column {
            id: slot
            width: parent.width
        }
    }
}
