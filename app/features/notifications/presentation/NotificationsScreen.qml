import QtQuick
import Kivora.Data
import Kivora.L10n
import Kivora.Lists
import Kivora.Notifications
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The notification feed: the app bar with mark-all and settings, then the paged list headed by the filter chips,
// each row under its UTC+3 day header, and the two empty views.
Page {
    id: screen
    objectName: "notificationsScreen"
    property NotificationsScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as NotificationsScreenModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    // The list makes the chips, rows and empty view outside this file's context: they read the model from here.
    NotificationsScreenScope.model: screen.model

    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    Component {
        id: ownModel
        NotificationsScreenModel {}
    }

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }

    Item {
        id: appBar
        objectName: "notificationsAppBar"
        width: parent.width
        height: 56
        BarButton {
            id: back
            objectName: "notificationsBack"
            visible: screen.canGoBack
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.stock.backButtonTooltip
            glyph: Theme.glyph(Icon.ArrowLeft)
            mirrorGlyph: true
            onClicked: screen.backRequested()
        }
        KText {
            objectName: "notificationsTitle"
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 4 : 16
            anchors.right: actions.left
            anchors.verticalCenter: parent.verticalCenter
            style: Theme.text.titleLarge
            color: Theme.components.appBar.foreground
            elide: Text.ElideRight
            text: screen.model ? screen.model.title : ""
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            BarButton {
                objectName: "markAllRead"
                enabled: screen.model ? screen.model.markAllEnabled : false
                text: screen.model ? screen.model.markAllLabel : ""
                glyph: screen.model ? screen.model.markAllGlyph : ""
                onClicked: screen.model.markAll()
            }
            BarButton {
                objectName: "notificationSettings"
                text: screen.model ? screen.model.settingsLabel : ""
                glyph: screen.model ? screen.model.settingsGlyph : ""
                onClicked: screen.model.openSettings()
            }
        }
    }

    ReadingWidth {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        PagedListView {
            id: list
            objectName: "notificationsList"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            list: screen.model ? screen.model.list : null
            header: Component {
                NotificationChips {
                    model: NotificationsScreenScope.model
                }
            }
            rowRole: "entry"
            // A row binds all it shows to its notification: the rows scrolled out take the notifications coming in.
            reuseRows: true
            delegate: Component {
                Item {
                    id: cell
                    property notificationRow row
                    property int rowIndex: 0
                    readonly property NotificationsScreenModel screenModel: NotificationsScreenScope.model
                    width: parent ? parent.width : 0
                    height: (header.visible ? header.height : 0) + tile.implicitHeight
                    Item {
                        id: header
                        objectName: "notificationDayHeader"
                        readonly property bool first: cell.row.first
                        visible: cell.row.dayHeader.length > 0
                        width: parent.width
                        height: visible ? label.implicitHeight + (first ? 12 : 28) : 0
                        Accessible.role: Accessible.Heading
                        Accessible.name: label.text
                        KText {
                            id: label
                            x: 20
                            y: header.first ? 4 : 16
                            width: parent.width - 40
                            style: Theme.text.labelLarge
                            weight: Font.Bold
                            color: Theme.colors.onSurfaceVariant
                            text: cell.row.dayHeader
                            Accessible.ignored: true
                        }
                    }
                    NotificationTile {
                        id: tile
                        objectName: "notificationTile"
                        x: 8
                        y: header.height
                        width: parent.width - 16
                        height: implicitHeight
                        row: cell.row
                        onOpened: if (cell.screenModel) cell.screenModel.open(cell.row.notificationId, cell.row.route)
                    }
                }
            }
            onRowActivated: (index, cell) => screen.model.openAt(index)
            separator: Component {
                Item { height: 2 }
            }
            empty: Component {
                EmptyState {
                    id: emptyView
                    objectName: "notificationsEmpty"
                    readonly property NotificationsScreenModel model: NotificationsScreenScope.model
                    glyph: emptyView.model ? emptyView.model.emptyGlyph : ""
                    title: emptyView.model ? emptyView.model.emptyTitle : ""
                    message: emptyView.model ? emptyView.model.emptyBody : ""
                }
            }
        }
    }
}
