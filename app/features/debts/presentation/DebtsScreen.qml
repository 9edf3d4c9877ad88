import QtQuick
import Kivora.Data
import Kivora.Debts
import Kivora.Ui
import Kivora.Theme
import Kivora.Widgets
import Kivora.Lists
import Kivora.L10n

// The debts tab: the compact list below 900 px, the master-detail view above; the query lives in the list's
// controller, so crossing the breakpoint keeps it.
Page {
    id: screen
    objectName: "debtsScreen"
    readonly property bool desktop: LayoutMode.isDesktop(Window.width)
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // The route's data keys, reloaded when this page becomes the one shown and every minute while it stays so.
    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    DebtsScreenModel {
        id: screenModel
        route: screen.route
        desktop: screen.desktop
        onDesktopChanged: if (!screenModel.desktop && screen.current) screenModel.keepSelectionOpen()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    Loader {
        anchors.fill: parent
        active: !screen.desktop
        sourceComponent: Component {
            PagedListView {
                id: compactList
                objectName: "debtsList"
                // The list's loaders make these, outside this file's context.
                // qmllint disable unqualified
                list: screenModel.list
                header: Component { DebtsListHeader { model: screenModel } }
                rowRole: "entry"
                delegate: Component { DebtsListRow { model: screenModel } }
                onRowActivated: (index, cell) => screenModel.openDebt(cell.model.debtId)
                separator: Component { Item { height: 8 } }
                empty: Component {
                    EmptyState {
                        objectName: "debtsEmpty"
                        glyph: screenModel.emptyGlyph
                        title: screenModel.emptyTitle
                        message: screenModel.emptyBody
                        actionLabel: screenModel.emptyAction
                        action: () => screenModel.emptyActionTriggered()
                    }
                }
                extraRefresh: () => screenModel.refreshPending()
                // Cards leaving the view take the debts coming in: a card only binds to its row.
                Component.onCompleted: view.reuseItems = true
                // The first rows arrive under the header, which stays in view.
                onShowsRowsChanged: if (showsRows) toTop.restart()
                Timer {
                    id: toTop
                    interval: 0
                    onTriggered: compactList.view.contentY = compactList.view.originY
                }
                // qmllint enable unqualified
            }
        }
    }

    Loader {
        id: desktopView
        anchors.fill: parent
        active: screen.desktop
        // qmllint disable unqualified
        sourceComponent: Component { DesktopDebtsView { model: screenModel } }
        // qmllint enable unqualified
        // The open detail revalidates while this page is the one shown.
        Binding {
            target: desktopView.item
            when: desktopView.status === Loader.Ready
            property: "current"
            value: screen.current
        }
    }
}
