import QtQuick
import Kivora.Growth
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The card at the top of both friends pages: "Add friend" (a heading, not a control), "My QR code" and the
// invite button.
Rectangle {
    id: card
    objectName: "addFriendCard"
    signal qrRequested()
    radius: 24
    color: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                   Theme.colors.primaryContainer.b, 0.45)
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        Row {
            spacing: 8
            KIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 24
                color: Theme.colors.primary
                text: Theme.glyph(Icon.AccountPlus)
            }
            KText {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.strings.addFriend
                style: Theme.text.titleMedium
                weight: 700
            }
        }
        Item { width: 1; height: 12 }
        AppButton {
            objectName: "myQrButton"
            width: parent.width
            compact: true
            variant: AppButton.Secondary
            glyph: Theme.glyph(Icon.Qrcode)
            // The Latin "QR" isolated: leading a right-to-left caption it would turn the whole line left to right.
            label: L10n.strings.myQr.replace("QR", "\u2066QR\u2069")
            handler: () => card.qrRequested()
        }
        Item { width: 1; height: 8 }
        InviteFriendsButton { width: parent.width }
    }
}
