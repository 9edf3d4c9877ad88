pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Lists
import Kivora.Theme

// The strip above a list that edits its query: the search field, the sort and filters buttons, and the chips of
// the filters in force with "Clear all". Every change goes to the model, which hands the new query on.
Column {
    id: bar
    objectName: "filterBar"
    property FilterBarModel model: null
    spacing: 8

    // The keyboard into the search field (shown by a toggle, say).
    function focusSearch(): void { searchField.forceActiveFocus() }

    SearchField {
        id: searchField
        objectName: "filterBarSearch"
        width: bar.width
        visible: bar.model !== null && bar.model.showSearch
        hint: bar.model ? bar.model.searchHint : ""
        text: bar.model ? bar.model.searchText : ""
        onSearched: text => bar.model.search(text)
    }

    Row {
        objectName: "filterBarButtons"
        // At the start side in both directions.
        anchors.left: parent.left
        visible: bar.model !== null && bar.model.showButtons
        height: 48
        spacing: 8
        FilterBarButton {
            objectName: "filterBarSort"
            visible: bar.model !== null && bar.model.showSortButton
            anchors.verticalCenter: parent.verticalCenter
            glyph: Theme.glyph(Icon.Sort)
            label: bar.model ? bar.model.sortLabel : ""
            onClicked: bar.model.openSortPicker()
        }
        FilterBarButton {
            objectName: "filterBarFilters"
            visible: bar.model !== null && bar.model.showFiltersButton
            anchors.verticalCenter: parent.verticalCenter
            glyph: Theme.glyph(Icon.FilterVariant)
            label: bar.model ? bar.model.filtersLabel : ""
            active: bar.model !== null && bar.model.filtersActive
            onClicked: bar.model.openFilters()
        }
    }

    Flow {
        objectName: "filterBarChips"
        width: bar.width
        visible: bar.model !== null && bar.model.chips.length > 0
        spacing: 8
        Repeater {
            model: bar.model ? bar.model.chips : []
            delegate: FilterChip {
                required property var modelData
                required property int index
                objectName: "filterBarChip"
                maxWidth: bar.width
                label: modelData.label
                removeTooltip: bar.model.removeTooltip
                onRemoved: bar.model.removeChip(index)
            }
        }
        FilterChip {
            objectName: "filterBarClear"
            removable: false
            label: bar.model ? bar.model.clearLabel : ""
            onRemoved: bar.model.clearAll()
        }
    }
}
