import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets
import Kivora.AccountType

// The account-type rows as the profile's account group shows them, for pictures until the profile screen has them.
Rectangle {
    id: gallery
    property AccountTypeTilesModel model: AccountTypeTilesModel {}
    color: Theme.colors.surface
    implicitWidth: 420
    implicitHeight: group.implicitHeight + 48
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    SettingsGroup {
        id: group
        anchors.top: parent.top
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 560)

        AccountTypeTiles { model: gallery.model }
    }
}
