import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Shell

// The language button on a bar of the page's colour, at the end as the welcome screen places it.
Rectangle {
    objectName: "languageButtonGallery"
    color: Theme.colors.surface
    implicitWidth: 360
    implicitHeight: 72
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    LanguageButton {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
    }
}
