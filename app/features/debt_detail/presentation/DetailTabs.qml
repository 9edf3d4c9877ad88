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
    // Right to left the row starts at the right edge, and a row wider than the view opens at its start.
    readonly property bool mirrored: LayoutMirroring.enabled
    onWidthChanged: tabs.toStart()
    onContentWidthChanged: tabs.toStart()
    function toStart(): void {
        tabs.contentX = tabs.mirrored ? Math.max(0, tabs.contentWidth - tabs.width) : 0
    }

    Row {
        id: row
        Accessible.role: Accessible.PageTabList
        x: tabs.mirrored ? Math.max(0, tabs.width - row.implicitWidth) : 0
        spacing: 8
        Repeater {
            model: tabs.model.tabCount
            delegate: TabPill {
                id: pill
                required property int index
                // Read again on every change of the page (the count notifies with it): choosing a tab keeps the count.
                readonly property tabChip chip: tabs.model.tabCount >= 0 ? tabs.model.tab(index) : tabs.model.tab(-1)
                objectName: "tab_" + chip.name
                label: chip.label
                glyph: chip.glyph
                selected: chip.selected
                onActivated: tabs.model.chooseTab(pill.chip.name)
            }
        }
    }
}
