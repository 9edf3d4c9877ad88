import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Transfers
import Kivora.Widgets

// The requesting side's card while the debt's move waits: who must accept, what to do, "Cancel the move" and,
// with an invitation's text, "Send link".
Rectangle {
    id: card
    objectName: "transferCard"
    property alias debt: cardModel.debt
    readonly property TransferCardModel model: cardModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    visible: cardModel.shown
    implicitHeight: cardModel.shown ? column.implicitHeight + 32 : 0
    radius: 16
    color: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g, Theme.colors.primaryContainer.b, 0.55)

    TransferCardModel { id: cardModel }

    // Anchored, not placed by x: anchors follow the mirroring, so the icon stands at the start in both directions.
    KIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.top: parent.top
        anchors.topMargin: 16
        size: 24
        color: Theme.colors.primary
        text: Theme.glyph(Icon.AccountSwitch)
    }
    Column {
        id: column
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 16
        spacing: 6
        KText {
            objectName: "transferCardTitle"
            width: parent.width
            wrapMode: Text.Wrap
            style: Theme.text.titleSmall
            text: cardModel.title
        }
        KText {
            objectName: "transferCardBody"
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.colors.onSurfaceVariant
            text: cardModel.body
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            AppButton {
                objectName: "transferCancel"
                variant: AppButton.Text
                compact: true
                expand: false
                label: L10n.strings.transferCancelAction
                handler: () => cardModel.cancelMove()
            }
            AppButton {
                objectName: "transferShareLink"
                visible: cardModel.canShare
                variant: AppButton.Text
                compact: true
                expand: false
                glyph: Theme.glyph(Icon.ShareVariant)
                label: L10n.strings.transferShareLink
                handler: () => cardModel.shareLink()
            }
        }
    }
}
