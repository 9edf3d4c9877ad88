pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Notifications
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// A notification link while it opens: a bar without title and two skeleton rows. The model marks the
// notification read, resolves the route and replaces this page with the target.
Page {
    id: screen
    objectName: "notificationLinkScreen"
    property NotificationLinkScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as NotificationLinkScreenModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: ownModel
        NotificationLinkScreenModel {
            page: screen.pageContext
            anchor: screen
        }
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
            objectName: "notificationLinkBack"
            visible: screen.canGoBack
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.stock.backButtonTooltip
            glyph: Theme.glyph(Icon.ArrowLeft)
            mirrorGlyph: true
            onClicked: screen.backRequested()
        }
    }

    Shimmer {
        objectName: "notificationLinkLoading"
        anchors.top: appBar.bottom
        width: parent.width
        height: skeleton.implicitHeight
        Column {
            id: skeleton
            width: parent.width
            SkeletonListTile { width: parent.width }
            SkeletonListTile { width: parent.width }
        }
    }
}
