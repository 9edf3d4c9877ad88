pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A wrap of figures, 16 px apart and 4 between lines: a month's cells (label over value, at least 130 px wide)
// or, without labels, a group's amounts. The figures come as parallel lists: label, amount, tone and glyph.
Flow {
    id: cells
    property list<string> labels
    property list<string> amounts
    property list<int> tones
    property list<string> glyphs
    spacing: 16

    // The tones of report_tones.h: normal, muted, positive, negative, overdue, waiting.
    function toneColor(tone: int): color {
        switch (tone) {
        case 1: return Theme.colors.onSurfaceVariant
        case 2: return Theme.kColors.positive
        case 3: return Theme.kColors.negative
        case 4: return Theme.kColors.overdue
        case 5: return Theme.kColors.warning
        default: return Theme.colors.onSurface
        }
    }

    Repeater {
        model: cells.amounts.length
        delegate: Column {
            id: figure
            required property int index
            readonly property string label: cells.labels.length > figure.index ? cells.labels[figure.index] : ""
            width: figure.label.length > 0 ? Math.max(130, implicitWidth) : implicitWidth
            bottomPadding: 4
            KText {
                visible: figure.label.length > 0
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                textFormat: Text.PlainText
                text: figure.label
            }
            ReportAmount {
                glyph: cells.glyphs.length > figure.index ? cells.glyphs[figure.index] : ""
                text: cells.amounts[figure.index]
                color: cells.toneColor(cells.tones.length > figure.index ? cells.tones[figure.index] : 0)
            }
        }
    }
}
