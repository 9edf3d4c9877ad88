pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A wrap of figures, 16 px apart and 4 between lines: a month's cells (label over value, at least 130 px wide)
// or, without labels, a group's amounts. The figures come as parallel lists: label, amount, colour and glyph.
ReportSliceRow {
    id: row
    required property string currency
    required property list<string> cellLabels
    required property list<real> cellMinors
    required property list<color> cellColors
    required property list<string> cellGlyphs
    bodyHeight: cells.implicitHeight

    Flow {
        id: cells
        width: parent.width
        spacing: 16
        Repeater {
            model: row.cellMinors.length
            delegate: Column {
                id: figure
                required property int index
                readonly property string label: row.cellLabels.length > figure.index ? row.cellLabels[figure.index] : ""
                width: figure.label.length > 0 ? Math.max(130, implicitWidth) : implicitWidth
                bottomPadding: 4
                // Start-aligned in the cell, mirrored right to left.
                KText {
                    anchors.left: parent.left
                    visible: figure.label.length > 0
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                    text: figure.label
                }
                ReportAmount {
                    anchors.left: parent.left
                    glyph: row.cellGlyphs.length > figure.index ? row.cellGlyphs[figure.index] : ""
                    minor: row.cellMinors[figure.index]
                    currency: row.currency
                    color: row.cellColors.length > figure.index ? row.cellColors[figure.index] : Theme.colors.onSurface
                }
            }
        }
    }
}
