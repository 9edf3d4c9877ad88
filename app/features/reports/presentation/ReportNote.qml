import QtQuick
import Kivora.Widgets

// A line of text in its tone ("Paid off").
ReportSliceRow {
    id: row
    required property string text
    required property color toneColor
    bodyHeight: note.implicitHeight

    KText {
        id: note
        width: parent.width
        topPadding: 8
        bottomPadding: 4
        color: row.toneColor
        text: row.text
    }
}
