pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The debts table's column widths, which its header and rows share: the type and status columns are at least as
// wide as their longest content in the active language (a type's icon and label, a status chip), and the other
// columns share what is left by their flex factors. `width` is the table's.
Item {
    id: columns
    visible: false
    readonly property var flexes: [3, 4, 2, 3, 3, 3, 2]
    readonly property real typeContent: 16 + 4 + typeLabels.implicitWidth
    readonly property real statusContent: chips.implicitWidth
    readonly property var widths: {
        const room = Math.max(0, width - 32 - 12 * (flexes.length - 1))
        const unit = room / 20
        const least = [0, 0, typeContent, 0, 0, 0, statusContent]
        let fixed = 0
        let flexLeft = 0
        for (let i = 0; i < flexes.length; ++i) {
            if (least[i] > flexes[i] * unit) fixed += least[i]
            else flexLeft += flexes[i]
        }
        const rest = flexLeft > 0 ? Math.max(0, room - fixed) / flexLeft : 0
        const out = []
        for (let j = 0; j < flexes.length; ++j)
            out.push(least[j] > flexes[j] * unit ? least[j] : flexes[j] * rest)
        return out
    }

    // Measured, never shown: a column's implicit width is its widest child.
    Column {
        id: typeLabels
        Repeater {
            model: DebtStyle.types
            KText {
                required property string modelData
                style: Theme.text.bodySmall
                text: L10n.strings[DebtStyle.typeLabelKey(modelData)]
            }
        }
    }
    Column {
        id: chips
        Repeater {
            model: DebtStyle.kinds
            DebtStatusChip {
                required property string modelData
                kind: modelData
            }
        }
    }
}
