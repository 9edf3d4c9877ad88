import QtQuick
import Kivora.L10n
import Kivora.People
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// The profile's header, centred: the avatar with its edit badge (a tap edits the profile), the name with the edit
// button, "@" and the username left to right, and the "Verified" pill when a contact is verified.
Column {
    id: header
    property ProfileScreenModel model: null
    width: parent ? parent.width : 320
    spacing: 0

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 92
        height: 92
        UserAvatar {
            objectName: "profileAvatar"
            size: 92
            name: header.model !== null ? header.model.name : ""
            avatarUrl: header.model !== null ? header.model.avatarUrl : ""
            isBusiness: header.model !== null && header.model.business
            badgeAtStart: true
            heroTag: "my-avatar"
        }
        Rectangle {
            objectName: "profileAvatarBadge"
            width: 28
            height: 28
            radius: 14
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            color: Theme.colors.primary
            border.width: 2.5
            border.color: Theme.colors.surface
            KIcon {
                anchors.centerIn: parent
                size: 16
                color: Theme.colors.onPrimary
                text: Theme.glyph(Icon.Camera)
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: header.model.editProfile()
        }
    }
    Item { width: 1; height: 12 }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        UserName {
            objectName: "profileName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, header.width - 40)
            name: header.model !== null ? header.model.name : ""
            business: header.model !== null && header.model.business
            style: Theme.text.titleLarge
        }
        ProfileBarButton {
            objectName: "profile-edit"
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            glyph: Theme.glyph(Icon.Pencil)
            glyphSize: 20
            glyphColor: Theme.colors.primary
            tooltip: L10n.strings.editProfile
            onClicked: header.model.editProfile()
        }
    }
    KText {
        objectName: "profileHandle"
        visible: text.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        style: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
        LayoutMirroring.enabled: false
        text: header.model !== null ? header.model.handle : ""
    }
    Item { visible: verifiedPill.visible; width: 1; height: 8 }
    Pill {
        id: verifiedPill
        objectName: "profileVerified"
        visible: header.model !== null && header.model.verified
        anchors.horizontalCenter: parent.horizontalCenter
        glyph: Theme.glyph(Icon.CheckDecagram)
        label: L10n.strings.statusVerified
    }
}
