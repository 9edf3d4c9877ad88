import QtQuick
import QtQuick.Templates as T
import Kivora.Data
import Kivora.DebtKernel
import Kivora.Debts
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// Everything that happened on the user's debts, newest first: the app bar, then the paged list headed by the
// filter bar (kinds, friend, dates), one activity tile a row, and the empty view under the bar.
Page {
    id: screen
    objectName: "activityScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property ActivityScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen)
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // The route's data keys, reloaded when this page becomes the one shown and every minute while it stays so.
    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    Component {
        id: ownModel
        ActivityScreenModel {}
    }

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }

    Item {
        id: appBar
        objectName: "activityAppBar"
        width: parent.width
        height: 56
        T.AbstractButton {
            id: back
            objectName: "activityBack"
            visible: screen.canGoBack
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: L10n.stock.backButtonTooltip
            Accessible.onPressAction: screen.backRequested()
            onClicked: screen.backRequested()
            background: Item {
                StateLayer {
                    radius: width / 2
                    color: Theme.colors.onSurface
                    tone: StateLayer.Icon
                    pressed: back.pressed
                    hovered: back.hovered
                }
                FocusRing {
                    shown: back.visualFocus
                    baseRadius: width / 2
                }
            }
            contentItem: KIcon {
                size: 24
                color: Theme.components.appBar.iconColor
                text: Theme.glyph(Icon.ArrowLeft)  // arrow to the start, mirrored right to left
                // About its own middle: the item is as wide as the button, not as the glyph.
                transform: Scale {
                    origin.x: back.availableWidth / 2
                    xScale: screen.LayoutMirroring.enabled ? -1 : 1
                }
            }
        }
        KText {
            objectName: "activityTitle"
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 4 : 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            style: Theme.text.titleLarge
            color: Theme.components.appBar.foreground
            elide: Text.ElideRight
            text: screen.model ? screen.model.title : ""
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    ReadingWidth {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        PagedListView {
            id: list
            objectName: "activityList"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            list: screen.model ? screen.model.list : null
            // The list's loaders make these, outside this file's context.
            // qmllint disable unqualified
            header: Component {
                FilterBar {
                    objectName: "activityFilterBar"
                    model: screen.model ? screen.model.filterBar : null
                }
            }
            rowRole: "entry"
            delegate: Component {
                Item {
                    id: cell
                    property activityTile row
                    property int rowIndex: 0
                    implicitHeight: tile.implicitHeight
                    GlobalActivityTile {
                        id: tile
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        debtId: cell.row.debtId
                        hasActor: cell.row.hasActor
                        actorName: cell.row.actorName
                        actorAvatar: cell.row.actorAvatar
                        actorBusiness: cell.row.actorBusiness
                        description: cell.row.description
                        meta: cell.row.meta
                        metaName: cell.row.metaName
                        business: cell.row.business
                        listed: true
                        accessibleName: cell.row.accessibleName
                        onOpened: id => { if (screen.model) screen.model.openDebt(id) }
                    }
                }
            }
            onRowActivated: (index, cell) => { if (screen.model) screen.model.openDebt(cell.model.debtId) }
            separator: Component {
                Item { height: 0 }
            }
            empty: Component {
                EmptyState {
                    objectName: "activityEmpty"
                    glyph: screen.model ? screen.model.emptyGlyph : ""
                    title: screen.model ? screen.model.emptyTitle : ""
                    message: screen.model ? screen.model.emptyBody : ""
                }
            }
            // qmllint enable unqualified
        }
    }
}
