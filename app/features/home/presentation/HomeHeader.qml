import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets
import Kivora.People
import Kivora.DebtKernel
import Kivora.Home

// The compact page's header: the avatar, "Welcome back" above the name, and the pill with the personal QR, the
// amounts toggle and the bell with its unread badge.
Item {
    id: header
    objectName: "homeHeader"
    property var data_
    property bool hidden: false
    property HomeScreenState model
    // The business mark only on the loaded dashboard.
    readonly property bool business: model ? model.headerBusiness : false
    implicitHeight: Math.max(56, pill.height)

    Row {
        id: row
        width: parent.width
        spacing: 12
        anchors.verticalCenter: parent.verticalCenter

        UserAvatar {
            anchors.verticalCenter: parent.verticalCenter
            size: 44
            name: header.model ? header.model.userName : ""
            avatarUrl: header.model ? header.model.avatarUrl : ""
            isBusiness: header.business
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 44 - pill.width - 2 * row.spacing
            KText {
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                text: L10n.strings.homeGreeting
                elide: Text.ElideRight
            }
            UserName {
                objectName: "homeUserName"
                width: parent.width
                name: header.model ? header.model.userName : ""
                business: header.business
                style: Theme.text.titleLarge
            }
        }
        Rectangle {
            id: pill
            anchors.verticalCenter: parent.verticalCenter
            width: buttons.width + 8
            height: 56
            radius: height / 2
            color: Theme.colors.surfaceContainerHigh
            Row {
                id: buttons
                x: 4
                y: 4
                spacing: 4
                HeaderButton {
                    objectName: "home-qr"
                    glyph: Theme.glyph(Icon.Qrcode)
                    tooltip: L10n.strings.qrTabMine
                    onTapped: header.model.openQr()
                }
                HeaderButton {
                    objectName: "homeHideAmounts"
                    // The desktop top bar's two icons: the action's, an eye to show them, a struck eye to hide.
                    glyph: header.model && header.model.hidden ? Theme.glyph(Icon.EyeOutline) : Theme.glyph(Icon.EyeOffOutline)
                    tooltip: header.model && header.model.hidden ? L10n.strings.showAmounts : L10n.strings.hideAmounts
                    selected: header.model ? header.model.hidden : false
                    onTapped: header.model.toggleHidden()
                }
                HeaderButton {
                    id: bell
                    objectName: "home-bell"
                    glyph: Theme.glyph(Icon.BellOutline)
                    tooltip: L10n.strings.notificationsTooltip
                    onTapped: header.model.openNotifications()
                    CountBadge {
                        objectName: "homeBellBadge"
                        small: true
                        count: header.model ? header.model.unreadCount : 0
                        ringColor: pill.color
                        anchors.top: parent.top
                        anchors.topMargin: 6
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                    }
                }
            }
        }
    }
}
