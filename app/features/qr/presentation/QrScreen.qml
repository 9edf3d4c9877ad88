import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Qr
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "/qr": the personal card (this build never shows the scan tab), a "More" menu with the reset, and "Have an
// invite code?" at the foot.
Page {
    id: screen
    objectName: "qrScreen"
    property QrScreenState model: ownModel
    property MyQrViewState qrModel: ownQrModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    QrScreenState {
        id: ownModel
        page: screen.pageContext
    }
    MyQrViewState {
        id: ownQrModel
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    PageTopBar {
        id: topBar
        width: parent.width
        title: L10n.strings.navQr
        canGoBack: screen.canGoBack
        backName: "qrBack"
        onBackRequested: screen.backRequested()
        AppButton {
            id: more
            objectName: "qrMoreActions"
            visible: screen.model.mine
            variant: AppButton.Text
            compact: true
            expand: false
            glyph: Theme.glyph(Icon.DotsVertical)
            label: ""
            Accessible.name: L10n.strings.moreActions
            ToolTip.visible: hovered
            ToolTip.text: L10n.strings.moreActions
            handler: () => menu.open()
            ActionMenu {
                id: menu
                objectName: "qrMenu"
                y: more.height
                actions: screen.model.menu
            }
        }
    }

    ReadingWidth {
        anchors.top: topBar.bottom
        anchors.bottom: inviteCode.top
        width: parent.width
        MyQrView {
            id: mine
            anchors.fill: parent
            model: screen.qrModel
        }
    }

    AppButton {
        id: inviteCode
        objectName: "haveInviteCode"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        variant: AppButton.Text
        expand: false
        label: L10n.strings.haveInviteCode
        handler: () => screen.model.openInviteCode()
    }
}
