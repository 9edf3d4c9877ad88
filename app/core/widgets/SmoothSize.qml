import QtQuick
import Kivora.Ui
import Kivora.Widgets

// Content that comes and goes settles smoothly: when the child's size changes, this box follows over 200 ms
// (ease-out cubic) with the child pinned to its top-start corner and clipped to it; at once under reduced motion.
// The box takes the child's size; a user that fixes the box's width (width: parent.width) and binds the child to it
// by id animates the height only.
Item {
    id: smooth
    objectName: "smoothSize"
    default property alias content: holder.data
    clip: true
    implicitWidth: holder.width
    implicitHeight: holder.height

    Behavior on implicitWidth {
        enabled: !Motion.reduced
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }
    Behavior on implicitHeight {
        enabled: !Motion.reduced
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }

    Item {
        id: holder
        anchors.top: parent.top
        anchors.left: parent.left
        width: childrenRect.width
        height: childrenRect.height
    }
}
