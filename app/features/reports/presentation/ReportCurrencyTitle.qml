import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A currency's name over its block: large label, bold, muted, slightly indented at the start.
ReportRowBase {
    id: row
    required property string text
    implicitHeight: title.implicitHeight

    KText {
        id: title
        width: row.width
        leftPadding: 4
        rightPadding: 4
        topPadding: 4
        bottomPadding: 4
        style: Theme.text.labelLarge
        weight: Font.Bold
        color: Theme.colors.onSurfaceVariant
        text: row.text
    }
}
