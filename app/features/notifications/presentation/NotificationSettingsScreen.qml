pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Notifications
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The notification settings: three skeleton rows while they load, the error view with retry, then the groups:
// this PC's categories, summaries, timing, privacy and Windows.
Page {
    id: screen
    objectName: "notificationSettingsScreen"
    property NotificationSettingsScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as NotificationSettingsScreenModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    readonly property string status: model ? model.status : "loading"

    Component {
        id: ownModel
        NotificationSettingsScreenModel {}
    }

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }

    Item {
        id: appBar
        width: parent.width
        height: 56
        BarButton {
            id: back
            objectName: "notificationSettingsBack"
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
            objectName: "notificationSettingsTitle"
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

        Shimmer {
            objectName: "notificationSettingsLoading"
            visible: screen.status === "loading"
            anchors.top: parent.top
            width: parent.width
            height: skeleton.implicitHeight
            Column {
                id: skeleton
                width: parent.width
                SkeletonListTile { width: parent.width }
                SkeletonListTile { width: parent.width }
                SkeletonListTile { width: parent.width }
            }
        }

        ErrorState {
            objectName: "notificationSettingsError"
            visible: screen.status === "error"
            anchors.top: parent.top
            anchors.topMargin: 48
            width: parent.width
            offline: screen.model ? screen.model.errorOffline : false
            title: screen.model ? screen.model.errorTitle : ""
            message: screen.model ? screen.model.errorMessage : ""
            retry: () => screen.model.retry()
        }

        Flickable {
            id: scroll
            objectName: "notificationSettingsList"
            visible: screen.status === "ready"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            contentHeight: groups.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            NotificationSettingsGroups {
                id: groups
                // At the reading start: the right edge right to left.
                anchors.left: parent.left
                anchors.leftMargin: 16
                y: 8
                width: Math.min(scroll.width - 32, 720)
                model: screen.model
            }
        }
    }
}
