import QtQuick
import Kivora.Ui
import Kivora.L10n
import Kivora.Theme

// Offline, a bar across the top of the window says so; online it has no height. Its height animates (200 ms,
// none under reduced motion) and the content takes all the height below it. A desktop window has no top safe
// inset, so the bar starts at the window's top with its own 8 of padding.
Item {
    id: offline
    objectName: "offlineBar"
    property bool online: true
    default property alias content: body.data
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Rectangle {
        id: bar
        objectName: "offlineBarStrip"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: offline.online ? 0 : row.height + 16
        visible: height > 0
        clip: true
        color: Theme.colors.inverseSurface
        // Sized smoothly: 200 ms, ease-out cubic.
        Behavior on height {
            enabled: !Motion.reduced
            NumberAnimation { duration: Motion.of(200); easing.type: Easing.OutCubic }
        }

        // Announced when it appears; its texts are not read separately.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: L10n.strings.offlineBanner
        Accessible.ignored: offline.online

        Row {
            id: row
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            spacing: 8
            Text {
                objectName: "offlineBarIcon"
                anchors.verticalCenter: parent.verticalCenter
                text: Theme.glyph(Icon.WifiOff)
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 18
                color: Theme.colors.onInverseSurface
                Accessible.ignored: true
            }
            Text {
                objectName: "offlineBarText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, bar.width - 32 - 18 - 8)
                text: L10n.strings.offlineBanner
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Theme.text.labelLarge.font
                color: Theme.colors.onInverseSurface
                Accessible.ignored: true
            }
        }
    }

    Item {
        id: body
        objectName: "offlineBarContent"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
