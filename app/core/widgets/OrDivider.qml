import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// Between alternatives: a rule, "or" in the small body style with 12 px on each side, and a second rule; 16 px
// above and below.
Item {
    width: parent ? parent.width : 320
    implicitHeight: word.implicitHeight + 32

    Rectangle {
        anchors.left: parent.left
        anchors.right: word.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        height: Theme.components.divider.thickness
        color: Theme.components.divider.color
    }
    KText {
        id: word
        objectName: "orDividerText"
        anchors.centerIn: parent
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        text: L10n.strings.orDivider
    }
    Rectangle {
        anchors.left: word.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: Theme.components.divider.thickness
        color: Theme.components.divider.color
    }
}
