import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The standard body of sheets and dialogs, as tall as its content: an optional icon badge (64) 16 above the
// centred title and message, else both start-aligned; the title in the large title style; the message 8 below it
// (medium body, muted); 16 below, the content; 24 below, the actions one under the other, 8 apart, first on top.
// Sheets open in popups, which do not inherit the window's mirroring: the body mirrors itself.
Item {
    id: body
    property string title: ""
    property string message: ""
    property string glyph: ""
    property bool glyphMirrored: false
    property color iconColor: Theme.colors.primary
    property color iconBackground: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                           Theme.colors.primaryContainer.b, 0.7)
    default property alias content: contentColumn.data
    property alias actions: actionColumn.data
    readonly property bool centred: glyph.length > 0

    width: parent ? parent.width : 320
    implicitHeight: column.implicitHeight
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Column {
        id: column
        width: parent.width

        IconBadge {
            objectName: "sheetIcon"
            visible: body.centred
            anchors.horizontalCenter: parent.horizontalCenter
            size: 64
            glyph: body.glyph
            mirrored: body.glyphMirrored
            iconColor: body.iconColor
            background: body.iconBackground
        }
        Item { width: 1; height: 16; visible: body.centred }
        KText {
            objectName: "sheetTitle"
            width: parent.width
            style: Theme.text.titleLarge
            color: Theme.colors.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: body.centred ? Text.AlignHCenter : Text.AlignLeft
            text: body.title
            Accessible.role: Accessible.Heading
            Accessible.name: body.title
        }
        Item { width: 1; height: 8; visible: body.message.length > 0 }
        KText {
            objectName: "sheetMessage"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            visible: body.message.length > 0
            width: parent.width
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: body.centred ? Text.AlignHCenter : Text.AlignLeft
            text: body.message
        }
        Item { objectName: "sheetContentGap"; width: 1; height: 16; visible: contentColumn.implicitHeight > 0 }
        Column {
            id: contentColumn
            objectName: "sheetContent"
            width: parent.width
        }
        Item { objectName: "sheetActionsGap"; width: 1; height: 24; visible: actionColumn.implicitHeight > 0 }
        Column {
            id: actionColumn
            objectName: "sheetActions"
            width: parent.width
            spacing: 8
        }
    }
}
