import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "You're verified": the success mark, the title and a line, centred on the page's ground. (Qt 6.4 has no live
// region, so screen readers are not told.)
Item {
    id: view
    objectName: "verifiedView"

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        SuccessCheck {
            objectName: "verifiedCheck"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 112
        }
        Item { width: 1; height: 24 }
        KText {
            objectName: "verifiedTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            style: Theme.text.headlineSmall
            text: L10n.strings.verifiedTitle
        }
        Item { width: 1; height: 8 }
        KText {
            objectName: "verifiedBody"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            text: L10n.strings.verifiedBody
        }
    }
}
