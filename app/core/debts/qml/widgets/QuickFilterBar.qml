pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The row of one-tap filters above the debts list: `pills` are the view model's [{label, glyph, bold, accent,
// selected}] in order; a tap always reports its index, also on the selected pill.
Flickable {
    id: bar
    objectName: "quickFilterBar"
    property var pills: []
    signal chosen(int index)

    function accentOf(name: string): color {
        if (name === "owed") return Theme.kColors.positive
        if (name === "owe" || name === "danger") return Theme.kColors.negative
        if (name === "muted") return Theme.colors.onSurfaceVariant
        return Theme.colors.primary
    }

    implicitHeight: 48
    contentWidth: Math.max(width, row.width + 32)
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    // In right to left the row begins at the right edge: show that end, so the first pill is in view.
    function showStart() {
        contentX = L10n.rightToLeft ? Math.max(0, contentWidth - width) : 0
    }
    onWidthChanged: showStart()
    onContentWidthChanged: showStart()
    Connections {
        target: L10n
        function onDirectionChanged() { bar.showStart() }
    }

    Row {
        id: row
        objectName: "quickFilterRow"
        // From the start edge: the right one in right to left.
        x: L10n.rightToLeft ? bar.contentWidth - 16 - width : 16
        spacing: 8
        Repeater {
            model: bar.pills
            delegate: ChoicePill {
                id: pill
                required property var modelData
                required property int index
                objectName: "quickFilter" + index
                label: modelData.label
                glyph: modelData.glyph
                selected: modelData.selected
                iconColor: selected ? Theme.colors.onPrimary : bar.accentOf(modelData.accent)
                handler: () => bar.chosen(pill.index)
            }
        }
    }
}
