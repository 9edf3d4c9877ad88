import QtQuick
import Kivora.Debts
import Kivora.DebtKernel
import QtQuick.Controls
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets
import Kivora.Lists
import Kivora.L10n

// The compact debts list above its cards: the title row (heading, search toggle, "More"), the writes waiting to
// send, the quick filters and the filter bar, then the waiting items.
Column {
    id: head
    objectName: "debtsListHeader"
    property DebtsScreenModel model: null
    spacing: 12
    bottomPadding: 8

    Item {
        width: head.width
        height: 56
        KText {
            objectName: "debtsHeading"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: head.model !== null ? head.model.heading : ""
            style: Theme.text.headlineSmall
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            T.Button {
                id: searchToggle
                objectName: "debtsSearchToggle"
                width: 48
                height: 48
                checkable: false
                hoverEnabled: true
                readonly property bool on: head.model !== null && head.model.searchVisible
                Accessible.name: head.model !== null ? head.model.searchTooltip : ""
                Accessible.checkable: true
                checked: on
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Accessible.name
                // A field shown by the toggle takes the keyboard, so typing searches at once.
                onClicked: {
                    head.model.toggleSearch()
                    if (head.model.searchVisible) focusSearchSoon.start()
                }
                background: Rectangle {
                    radius: 24
                    color: searchToggle.on ? Theme.colors.secondaryContainer : "transparent"
                }
                contentItem: KIcon {
                    text: Theme.glyph(Icon.Magnify)
                    color: searchToggle.on ? Theme.colors.onSecondaryContainer : Theme.colors.onSurfaceVariant
                }
            }
            T.Button {
                id: more
                objectName: "debtsMore"
                width: 48
                height: 48
                hoverEnabled: true
                Accessible.name: head.model !== null ? head.model.moreTooltip : ""
                // Not over the open menu's first item.
                ToolTip.visible: hovered && !moreMenu.visible
                ToolTip.delay: 600
                ToolTip.text: Accessible.name
                onClicked: moreMenu.popup(more, 0, more.height)
                background: Item {}
                contentItem: KIcon {
                    text: Theme.glyph(Icon.DotsVertical)
                    color: Theme.colors.onSurfaceVariant
                }
                ActionMenu {
                    id: moreMenu
                    actions: head.model !== null ? head.model.moreActions : null
                }
            }
        }
    }

    DebtsOutbox {
        x: 16
        width: head.width - 32
        model: head.model !== null ? head.model.outboxItems : null
        actions: head.model !== null ? head.model.outboxActions : null
        shown: head.model !== null && head.model.outboxShown
    }

    // What narrows the list stays near its title, above however many waiting items.
    QuickFilterBar {
        width: head.width
        pills: head.model !== null ? head.model.quickFilters : []
        onChosen: (index) => head.model.chooseQuickFilter(index)
    }

    // After the click's own focus handling, which would take the keyboard back from the field.
    Timer {
        id: focusSearchSoon
        interval: 0
        onTriggered: filterBar.focusSearch()
    }

    FilterBar {
        id: filterBar
        width: head.width
        model: head.model !== null ? head.model.filterBar : null
    }

    Item {
        width: head.width
        height: waiting.visible ? waiting.height : 0
        visible: waiting.count > 0
        DebtsWaiting {
            id: waiting
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
            model: head.model
        }
    }
}
