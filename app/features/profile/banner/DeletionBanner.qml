import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.ProfileBanner

// Around the shell's content: while the signed-in account is scheduled for deletion, a warning strip above the
// content (its height animated) says when, cancels it, and opens "/profile/delete" when tapped elsewhere.
Item {
    id: banner
    objectName: "deletionBanner"
    default property alias content: body.data
    property DeletionBannerModel model: DeletionBannerModel {}
    // Its own direction: the strip is also shown outside the shell (previews, tests).
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Item {
        id: strip
        objectName: "deletionBannerStrip"
        width: parent.width
        height: banner.model.shown ? row.implicitHeight + 8 : 0
        clip: true
        Behavior on height { NumberAnimation { duration: Motion.of(250); easing.type: Easing.OutCubic } }

        Rectangle {
            objectName: "deletion-banner"
            visible: banner.model.shown
            // Screen readers announce an alert as it shows.
            Accessible.role: Accessible.AlertMessage
            Accessible.name: banner.model.text
            anchors.fill: parent
            color: Theme.kColors.warningContainer

            // Under the row: a press on the button stays the button's. A Tab stop and a named button of its own.
            Tappable {
                objectName: "deletionBannerOpen"
                anchors.fill: parent
                text: banner.model.text
                onClicked: banner.model.open()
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
                    text: String.fromCodePoint(Icon.Alert)
                    color: Theme.kColors.onWarningContainer
                }
                KText {
                    objectName: "deletionBannerText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - 18 - cancel.width - 2 * row.spacing
                    style: Theme.text.labelLarge
                    color: Theme.kColors.onWarningContainer
                    wrapMode: Text.Wrap
                    text: banner.model.text
                }
                AppButton {
                    id: cancel
                    objectName: "deletionBannerCancel"
                    anchors.verticalCenter: parent.verticalCenter
                    variant: AppButton.Text
                    expand: false
                    compact: true
                    label: L10n.strings.cancelDeletion
                    handler: () => banner.model.cancel()
                }
            }
        }
    }

    Item {
        id: body
        objectName: "deletionBannerContent"
        anchors.top: strip.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
