import QtQuick
import Kivora.Theme
import Kivora.Widgets

// The summary's headline: where the user stands overall, muted.
ReportSliceRow {
    id: row
    required property string text
    bodyHeight: headline.implicitHeight

    KText {
        id: headline
        width: parent.width
        color: Theme.colors.onSurfaceVariant
        text: row.text
    }
}
