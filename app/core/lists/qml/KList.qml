import QtQuick
import Kivora.Widgets

// The kit's keyboard list: one Tab stop for all its rows. The arrows of its orientation move the current row
// (a horizontal list's follow the reading direction; a vertical list's Up and Down never turn), Home and End go to
// the first and the last row, Enter, Return and Space report `activated` (as a button takes them), the Menu key and
// Shift+F10 `menuRequested` at a point of the current row (in the list's coordinates). Screen readers hear a list of
// rows; the current row shows the focus ring while the list has the keyboard.
ListView {
    id: list
    signal activated(int index)
    signal menuRequested(int index, point at)

    // Rows inside it are reached by the arrows, not by Tab (the keyboard walk checks this).
    readonly property bool keyboardList: true
    property string accessibleName: ""
    // The ring's shape around the current row: `focusInset` inside the row's bounds, with `focusRadius`.
    property real focusInset: 2
    property real focusRadius: 0

    readonly property bool horizontal: orientation === ListView.Horizontal
    readonly property bool reversed: horizontal && effectiveLayoutDirection === Qt.RightToLeft

    activeFocusOnTab: count > 0
    keyNavigationEnabled: false
    highlightFollowsCurrentItem: false
    Accessible.role: Accessible.List
    Accessible.name: accessibleName

    // The view gives each new current row the list's focus, which would take the keyboard from a field of its
    // header or footer (a search field while its results come in): that field takes it back.
    property Item heldInPart: null
    readonly property Item keyboardAt: Window.activeFocusItem
    function inPart(item: Item): bool {
        var up = item
        while (up !== null) {
            if (up === list.headerItem || up === list.footerItem) return true
            up = up.parent
        }
        return false
    }
    onKeyboardAtChanged: {
        if (keyboardAt !== null && inPart(keyboardAt)) heldInPart = keyboardAt
        else forgetPart.restart()
    }
    // A turn later than the row's own focus change, which comes before the view reports its new current row.
    Timer {
        id: forgetPart
        interval: 0
        onTriggered: if (list.keyboardAt === null || !list.inPart(list.keyboardAt)) list.heldInPart = null
    }
    onCurrentItemChanged: {
        if (heldInPart !== null && currentItem !== null && currentItem.activeFocus) heldInPart.forceActiveFocus()
    }

    function moveTo(index: int) {
        if (count === 0) return
        currentIndex = Math.max(0, Math.min(count - 1, index))
        positionViewAtIndex(currentIndex, ListView.Contain)
    }
    function currentPoint(): point {
        const item = currentItem
        if (item === null) return Qt.point(width / 2, height / 2)
        const start = effectiveLayoutDirection === Qt.RightToLeft ? item.width - 16 : 16
        return list.mapFromItem(item, horizontal ? item.width / 2 : start, item.height / 2)
    }

    Keys.onPressed: (event) => {
        const back = horizontal ? (reversed ? Qt.Key_Right : Qt.Key_Left) : Qt.Key_Up
        const forth = horizontal ? (reversed ? Qt.Key_Left : Qt.Key_Right) : Qt.Key_Down
        const plain = (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) === 0
        if (count === 0 || !plain) return
        if (event.key === back) moveTo(currentIndex - 1)
        else if (event.key === forth) moveTo(currentIndex + 1)
        else if (event.key === Qt.Key_Home) moveTo(0)
        else if (event.key === Qt.Key_End) moveTo(count - 1)
        else if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
            const item = currentItem
            const rows = item !== null ? Math.max(1, Math.floor((horizontal ? width / item.width : height / item.height))) : 1
            moveTo(currentIndex + (event.key === Qt.Key_PageUp ? -rows : rows))
        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                   && currentIndex >= 0) {
            list.activated(currentIndex)
        }
        else if ((event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)))
                 && currentIndex >= 0)
            list.menuRequested(currentIndex, currentPoint())
        else return
        event.accepted = true
    }

    FocusRing {
        objectName: "kListFocus"
        parent: list.contentItem
        anchors.fill: undefined
        z: 10
        readonly property Item row: list.currentItem
        shown: list.activeFocus && row !== null
        x: row !== null ? row.x + list.focusInset : 0
        y: row !== null ? row.y + list.focusInset : 0
        width: row !== null ? row.width - 2 * list.focusInset : 0
        height: row !== null ? row.height - 2 * list.focusInset : 0
        baseRadius: list.focusRadius
    }
}
