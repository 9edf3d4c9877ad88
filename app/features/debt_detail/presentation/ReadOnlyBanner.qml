import QtQuick
import Kivora.Theme
import Kivora.Widgets

// Why the debt can no longer be changed: an icon, the title and the sentence, one unit for screen readers; green
// for a debt paid back, neutral otherwise. Only informs.
Rectangle {
    id: banner
    objectName: "readOnlyBanner"
    property string title: ""
    property string body: ""
    property string glyph: ""
    property bool green: false
    readonly property color foreground: green ? Theme.kColors.onPositiveContainer : Theme.colors.onSurfaceVariant

    implicitHeight: row.implicitHeight + 24
    radius: 16
    color: green ? Theme.kColors.positiveContainer : Theme.colors.surfaceContainerHigh
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ". " + body

    Row {
        id: row
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32
        spacing: 12
        KIcon { id: icon; text: banner.glyph; size: 24; color: banner.foreground }
        Column {
            width: parent.width - icon.width - 12
            spacing: 2
            KText {
                objectName: "readOnlyTitle"
                width: parent.width
                text: banner.title
                style: Theme.text.titleSmall
                color: banner.green ? Theme.kColors.onPositiveContainer : Theme.colors.onSurface
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            KText {
                objectName: "readOnlyBody"
                width: parent.width
                text: banner.body
                color: banner.foreground
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
    }
}
