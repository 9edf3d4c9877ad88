pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Lists
import Kivora.Widgets
import Kivora.Reports
import Kivora.Theme

// The controls above a report's result: the period pills (scrolling, arrows move along them), the payments
// grouping, the filter bar, the people chips and the installments' schedules switch. It holds no state: every
// change goes to the model, which stores the report's filters.
Column {
    id: panel
    objectName: "reportFilterPanel"
    property ReportFilterPanelModel model: null
    spacing: 12

    // A horizontal list: it scrolls and mirrors right to left by itself.
    ListView {
        id: periods
        objectName: "reportPeriods"
        visible: panel.model !== null && panel.model.showPeriod
        width: panel.width
        height: 48
        orientation: ListView.Horizontal
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        keyNavigationEnabled: false
        // The arrows move between the pills (their own keys), as in the kit's keyboard lists.
        readonly property bool keyboardList: true
        Accessible.role: Accessible.PageTabList
        model: panel.model !== null ? panel.model.pills : []
        delegate: TabPill {
            id: pill
            required property reportPeriodPill modelData
            required property int index
            objectName: "reportPeriod-" + pill.modelData.preset
            label: pill.modelData.label
            selected: pill.modelData.selected
            glyph: pill.modelData.glyph
            onActivated: panel.model.choosePreset(pill.modelData.preset)
            Keys.onRightPressed: panel.moveAlong(pill.index, panel.LayoutMirroring.enabled ? -1 : 1)
            Keys.onLeftPressed: panel.moveAlong(pill.index, panel.LayoutMirroring.enabled ? 1 : -1)
            onActiveFocusChanged: if (pill.activeFocus) periods.positionViewAtIndex(pill.index, ListView.Contain)
        }
    }

    SegmentedToggle {
        objectName: "reportGrouping"
        visible: panel.model !== null && panel.model.showGrouping
        width: panel.width
        options: panel.model !== null ? panel.model.groupings : []
        selected: panel.model !== null ? panel.model.grouping : ""
        onChangeRequested: value => panel.model.chooseGrouping(value)
    }

    FilterBar {
        objectName: "reportFilterBar"
        width: panel.width
        model: panel.model !== null ? panel.model.filterBar : null
    }

    Flow {
        objectName: "reportPeople"
        visible: panel.model !== null && panel.model.showPeople
        width: panel.width
        spacing: 8
        ChoicePill {
            objectName: "reportPeopleChip"
            label: panel.model !== null ? panel.model.peopleLabel : ""
            glyph: Theme.glyph(Icon.AccountMultiple)
            handler: () => panel.model.pickPeople()
        }
        Repeater {
            model: panel.model !== null ? panel.model.people : []
            delegate: PersonChip {
                id: chip
                required property reportPersonRow modelData
                objectName: "reportPerson-" + chip.modelData.userId
                person: chip.modelData
                maxWidth: panel.width
                removeTooltip: panel.model.removeTooltip
                onRemoved: panel.model.removePerson(chip.modelData.userId)
            }
        }
    }

    SwitchTile {
        objectName: "reportSchedules"
        visible: panel.model !== null && panel.model.showSchedules
        width: panel.width
        glyph: Theme.glyph(Icon.CalendarText)  // the dated lines of each plan
        title: panel.model !== null ? panel.model.schedulesLabel : ""
        checked: panel.model !== null && panel.model.schedules
        onToggled: on => panel.model.setSchedules(on)
    }

    // The pill `step` places along from the one at `index`, focused (and so scrolled into view).
    function moveAlong(index: int, step: int) {
        const next = periods.itemAtIndex(index + step)
        if (next) next.forceActiveFocus(Qt.TabFocusReason)
    }
}
