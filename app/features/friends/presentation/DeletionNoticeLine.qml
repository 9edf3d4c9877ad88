import QtQuick
import Kivora.Theme
import Kivora.Widgets

// The deletion notice's line (see DeletionNotice): a 14-px clock, 4 px, then the text in the small body style,
// cut to the width it is given.
Item {
    id: line
    objectName: "deletion-notice"
    property string text: ""
    implicitWidth: icon.width + 4 + label.implicitWidth
    implicitHeight: label.implicitHeight

    KIcon {
        id: icon
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        size: 14
        color: Theme.kColors.negative
        text: Theme.glyph(Icon.ClockOutline)
    }
    KText {
        id: label
        anchors.left: icon.right
        anchors.leftMargin: 4
        width: Math.max(0, line.width - icon.width - 4)
        style: Theme.text.bodySmall
        color: Theme.kColors.negative
        maximumLineCount: 1
        elide: Text.ElideRight
        text: line.text
        Accessible.ignored: true
    }
}
