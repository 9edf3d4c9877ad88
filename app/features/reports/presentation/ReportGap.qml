import QtQuick

// Room between two cards or two blocks.
ReportRowBase {
    required property real gapHeight
    implicitHeight: gapHeight
}
