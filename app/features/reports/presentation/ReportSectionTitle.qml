import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A card's section title (medium label, bold, muted) or, as a group's title (`group`, set by the row's piece), a
// small title on one line.
ReportSliceRow {
    id: row
    required property string text
    property bool group: false
    bodyHeight: title.implicitHeight

    KText {
        id: title
        width: parent.width
        bottomPadding: 8
        style: row.group ? Theme.text.titleSmall : Theme.text.labelMedium
        weight: row.group ? Theme.text.titleSmall.weight : Font.Bold
        color: row.group ? title.style.color : Theme.colors.onSurfaceVariant
        elide: Text.ElideRight
        text: row.text
    }
}
