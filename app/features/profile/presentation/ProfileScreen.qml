pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Data
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Profile

// The fourth tab: the account's header and its sections of rows (which rows show, and what they say, is the
// model's). Rows open screens and sheets, switch settings in place and start the sign-out and QR-reset flows.
// An empty page without a signed-in user.
Page {
    id: screen
    objectName: "profileScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property ProfileScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as ProfileScreenModel
    Component {
        id: ownModel
        ProfileScreenModel {}
    }
    readonly property bool signedIn: screen.model !== null && screen.model.signedIn
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // The route's data keys, reloaded when this page becomes the one shown and every minute while it stays so.
    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }

    Item {
        id: appBar
        objectName: "profileAppBar"
        visible: screen.signedIn
        width: parent.width
        height: visible ? 56 : 0
        ProfileBarButton {
            objectName: "me-sign-out"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            glyph: Theme.glyph(Icon.Logout)
            mirrorGlyph: true
            tooltip: L10n.strings.signOut
            onClicked: screen.model.signOut()
        }
        KText {
            objectName: "profileTitle"
            anchors.left: parent.left
            anchors.leftMargin: 56
            anchors.right: qrTile.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            style: Theme.text.titleLarge
            color: Theme.components.appBar.foreground
            elide: Text.ElideRight
            text: L10n.strings.navMe
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        ProfileBarButton {
            id: qrTile
            objectName: "profileQrTile"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            tile: true
            glyph: Theme.glyph(Icon.Qrcode)
            glyphColor: Theme.colors.primary
            tooltip: L10n.strings.myQr
            heroTag: "my-qr-card"
            onClicked: screen.model.openQr()
        }
    }

    RefreshWhenDraggable {
        id: refresher
        visible: screen.signedIn
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        refreshAction: () => screen.model.refresh()

        Flickable {
            id: scroll
            objectName: "profileList"
            clip: true
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragAndOvershootBounds
            contentWidth: width
            contentHeight: content.height + 16 + 32

            Column {
                id: content
                y: 16
                // Centred, at most 720 wide in the desktop layout.
                width: Math.min(scroll.width - 32, 720)
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 24

                ProfileHeader {
                    objectName: "profileHeader"
                    width: parent.width
                    model: screen.model
                }
                Repeater {
                    model: screen.model !== null ? screen.model.sections : []
                    delegate: ProfileSectionView {
                        required property profileSection modelData
                        width: content.width
                        section: modelData
                        model: screen.model
                    }
                }
            }
        }
    }
}
