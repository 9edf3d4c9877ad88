pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Theme
import Kivora.Widgets

// The row of tab chips, scrolling sideways when it does not fit; choosing a chip (selected or not) chooses its tab.
Flickable {
    id: tabs
    objectName: "detailTabs"
    required property DebtDetailScreenModel model

    implicitHeight: row.implicitHeight
    contentWidth: row.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: row
        spacing: 8
        Repeater {
            model: tabs.model.tabCount
            delegate: ChoicePill {
                id: pill
                required property int index
                readonly property tabChip chip: tabs.model.tab(index)
                objectName: "tab_" + chip.name
                label: chip.label
                glyph: chip.glyph
                selected: chip.selected
                handler: () => tabs.model.chooseTab(pill.chip.name)
            }
        }
    }
}
