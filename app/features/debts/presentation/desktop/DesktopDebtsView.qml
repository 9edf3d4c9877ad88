import QtQuick
import Kivora.Debts
import Kivora.DebtDetail
import Kivora.Theme
import Kivora.Widgets

// The desktop debts tab, master and detail: the list fills the area while nothing is selected (a table when it
// is at least 820 wide); a selection narrows it to a 380 column of cards beside a 1 px divider and the debt's
// detail on its entries tab. The detail is made with the first selection and kept while one lasts: another id
// starts the same page over on that debt, so walking the table with the arrow keys does not wait for a new page.
Item {
    id: view
    objectName: "desktopDebtsView"
    property DebtsScreenModel model: null
    // The debts page is the one shown: the open detail revalidates with it.
    property bool current: false
    readonly property string selectedId: model !== null ? model.selectedId : ""
    readonly property bool hasSelection: selectedId.length > 0

    // Escape closes the detail. A selection made with the mouse leaves the keyboard nowhere in the tab, so the
    // view takes it then, unless it is inside already (a row chosen with the keyboard, the detail's own fields).
    Keys.onEscapePressed: (event) => {
        event.accepted = view.hasSelection
        if (view.hasSelection) view.model.clearSelection()
    }
    function holdsFocus(): bool {
        let item = view.Window.activeFocusItem
        while (item !== null && item !== view) item = item.parent
        return item === view
    }
    onHasSelectionChanged: if (hasSelection && !holdsFocus()) view.forceActiveFocus()

    // Landing on the tab leaves the keyboard on no control (the tab's loader, or nothing after signing in): the
    // list's first control takes it, so Tab and F6 start from a place that shows.
    // A row of the list given the keyboard back (by a sheet that closed) is on a control: the list is its stop.
    function keyboardOnAControl(): bool {
        const f = view.Window.activeFocusItem
        if (f !== null && f.activeFocusOnTab && f.visible) return true
        if (!view.holdsFocus()) return false
        let up = f
        while (up !== view && !(up.activeFocusOnTab && up.visible)) up = up.parent
        return up !== view
    }
    function takeKeyboard(): void {
        if (!view.current || !view.visible || view.hasSelection || view.keyboardOnAControl()) return
        list.Panes.enter()
    }
    // A turn later: the tab's own focus changes settle first.
    Timer {
        id: landing
        interval: 0
        onTriggered: view.takeKeyboard()
    }
    onCurrentChanged: if (current) landing.restart()
    Component.onCompleted: if (current) landing.restart()

    DesktopDebtsList {
        id: list
        anchors.left: parent.left
        width: view.hasSelection ? 380 : view.width
        height: view.height
        model: view.model
        wide: !view.hasSelection
        Panes.pane: true
    }
    Rectangle {
        objectName: "desktopDebtsDivider"
        id: divider
        visible: view.hasSelection
        anchors.left: list.right
        width: 1
        height: view.height
        color: Theme.kColors.cardBorder
    }
    Loader {
        id: pane
        active: view.hasSelection
        anchors.left: divider.right
        anchors.right: parent.right
        height: view.height
        // qmllint disable unqualified
        sourceComponent: DebtDetailScreen {
            debtId: view.selectedId
            debtAtHand: view.model.knownDebt
            initialTab: "entries"
            closable: true
            // The open detail revalidates with the debts page.
            current: view.current
            Panes.pane: true
            onClosed: view.model.clearSelection()
        }
        // qmllint enable unqualified
    }
}
