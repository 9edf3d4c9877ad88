import QtQuick
import Kivora.L10n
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
        height: banner.model.shown && warning.item !== null ? (warning.item as DeletionWarning).implicitHeight : 0
        clip: true
        Behavior on height { NumberAnimation { duration: Motion.of(250); easing.type: Easing.OutCubic } }

        // Made the first time a deletion is scheduled, then kept: most accounts never show it.
        KeptLoader {
            id: warning
            anchors.fill: parent
            shown: banner.model.shown
            file: Qt.resolvedUrl("DeletionWarning.qml")
            initial: ({"model": banner.model})
        }
        Binding {
            when: warning.item !== null
            target: warning.item
            property: "model"
            value: banner.model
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
