pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme

// A gallery of debt cards for looking at them: one card per row of `rows` (debt rows), two columns when wide;
// the first card is drawn selected.
Rectangle {
    id: root
    objectName: "debtCardsPreview"
    property var rows: null
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Flickable {
        anchors.fill: parent
        contentHeight: grid.height + 32
        Grid {
            id: grid
            x: 16
            y: 16
            columns: root.width >= 900 ? 2 : 1
            spacing: 12
            Repeater {
                model: root.rows
                delegate: DebtListCard {
                    required property debtRow entry
                    required property int index
                    width: (root.width - 32 - (grid.columns - 1) * 12) / grid.columns
                    row: entry
                    qrEnabled: true
                    selected: index === 0
                }
            }
        }
    }
}
