import QtQuick

// Room inside a card.
ReportSliceRow {
    required property real gapHeight
    bodyHeight: gapHeight
}
