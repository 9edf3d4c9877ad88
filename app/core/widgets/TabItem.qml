import QtQuick

// The pressable base of a tab: a Tab stop that Space, Enter and Return press, a tap for the pointer, and one page
// tab for screen readers (named `label`, selected while `selected`). Qt 6.4 reads every Templates button as a
// button whatever its role says, so a tab is a plain item. A tap does not take the focus, so focus here came
// from the keyboard.
Item {
    id: tab
    property string label: ""
    property bool selected: false
    readonly property bool pressed: tap.pressed
    readonly property bool hovered: hover.hovered
    readonly property bool visualFocus: activeFocus
    signal activated()

    activeFocusOnTab: true
    Keys.onSpacePressed: tab.activated()
    Keys.onReturnPressed: tab.activated()
    Keys.onEnterPressed: tab.activated()
    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.onPressAction: tab.activated()

    TapHandler {
        id: tap
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: tab.activated()
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
}
