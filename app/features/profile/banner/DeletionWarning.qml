import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets
import Kivora.ProfileBanner

// The deletion banner's warning: when the account goes, the button that cancels it, and a tap elsewhere that
// opens "/profile/delete".
Rectangle {
    id: warning
    objectName: "deletion-banner"
    required property DeletionBannerModel model
    // The row with its insets: the strip's height while shown.
    implicitHeight: row.implicitHeight + 8
    // Screen readers announce an alert as it shows.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: warning.model.text
    color: Theme.kColors.warningContainer

    // Under the row: a press on the button stays the button's. A Tab stop and a named button of its own.
    Tappable {
        objectName: "deletionBannerOpen"
        anchors.fill: parent
        text: warning.model.text
        onClicked: warning.model.open()
    }

    Row {
        id: row
        // The safe area's top is 0 on the desktop, so the top inset is 4.
        x: L10n.rightToLeft ? 8 : 16
        y: 4
        width: parent.width - 24
        spacing: 8
        KIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            text: Theme.glyph(Icon.Alert)
            color: Theme.kColors.onWarningContainer
        }
        KText {
            objectName: "deletionBannerText"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 18 - cancel.width - 2 * row.spacing
            style: Theme.text.labelLarge
            color: Theme.kColors.onWarningContainer
            wrapMode: Text.Wrap
            text: warning.model.text
        }
        AppButton {
            id: cancel
            objectName: "deletionBannerCancel"
            anchors.verticalCenter: parent.verticalCenter
            variant: AppButton.Text
            expand: false
            compact: true
            label: L10n.strings.cancelDeletion
            handler: () => warning.model.cancel()
        }
    }
}
