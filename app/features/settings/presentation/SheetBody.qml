import QtQuick
import Kivora.Settings
import Kivora.Ui
import Kivora.L10n

// The standard sheet body: a title, an optional message, then the content.
Column {
    id: body
    property string title: ""
    property string message: ""
    default property alias content: slot.data
    width: parent ? parent.width : 320
    spacing: 12
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Text {
        objectName: "sheetTitle"
        width: parent.width
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: UiTheme.fontFamily
        font.pixelSize: 20
        font.bold: true
        color: UiTheme.onSurface
        horizontalAlignment: Text.AlignLeft
        text: body.title
    }
    Text {
        visible: body.message.length > 0
        width: parent.width
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: UiTheme.fontFamily
        font.pixelSize: 14
        color: UiTheme.onSurfaceVariant
        horizontalAlignment: Text.AlignLeft
        text: body.message
    }
    Column {
        id: slot
        width: parent.width
        spacing: 4
    }
}
