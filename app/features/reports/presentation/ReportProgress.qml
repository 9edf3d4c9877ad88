import QtQuick
import Kivora.Theme

// An installment debt's progress: a 6 px bar with round ends, the installment type's accent on the highest
// surface-container track (the surface when the theme has none).
ReportSliceRow {
    id: row
    required property real ratio
    bodyHeight: 6 + 8

    Rectangle {
        id: track
        y: 8
        width: parent.width
        height: 6
        radius: 3
        color: Theme.colors.surfaceContainerHighest.a > 0 ? Theme.colors.surfaceContainerHighest : Theme.colors.surface
        Rectangle {
            anchors.left: parent.left
            width: track.width * Math.max(0, Math.min(1, row.ratio))
            height: track.height
            radius: 3
            color: Theme.kColors.installment.accent
        }
    }
}
