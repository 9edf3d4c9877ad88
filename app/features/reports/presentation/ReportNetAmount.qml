import QtQuick

// The summary's net amount: the direction's 22 px icon, 8 px, the large amount, both in the direction's colour.
ReportSliceRow {
    id: row
    required property real minor
    required property string currency
    required property color toneColor
    required property string glyph
    bodyHeight: amount.implicitHeight + 8 + 12

    ReportAmount {
        id: amount
        anchors.left: parent.left
        y: 4
        iconSize: 22
        gap: 8
        size: 1
        glyph: row.glyph
        minor: row.minor
        currency: row.currency
        color: row.toneColor
    }
}
