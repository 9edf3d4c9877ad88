import QtQuick
import Kivora.Theme
import Kivora.Widgets

// Where the debt stands now (muted) and, once an amount is typed, where it stands after (bold, in the balance's
// colour).
Column {
    id: preview
    objectName: "entry-preview"
    property string now: ""
    property string after: ""
    property color afterColor: Theme.colors.onSurfaceVariant
    spacing: 4
    KText {
        objectName: "previewNow"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: preview.width
        wrapMode: Text.Wrap
        color: Theme.colors.onSurfaceVariant
        text: preview.now
    }
    KText {
        objectName: "previewAfter"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        visible: preview.after.length > 0
        width: preview.width
        wrapMode: Text.Wrap
        weight: Font.Bold
        color: preview.afterColor
        text: preview.after
    }
}
