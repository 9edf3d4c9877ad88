import QtQuick
import Kivora.Widgets

// The placeholder of a list row: a 40 circle, then two bars, with 16 at the sides and 12 above and below.
Item {
    id: tile
    objectName: "skeletonListTile"
    implicitWidth: 16 + 40 + 12 + 140 + 16
    implicitHeight: 12 + 40 + 12

    SkeletonBox {
        id: avatar
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        height: 40
        circle: true
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        SkeletonBox { anchors.left: parent.left; width: 140; height: 14; radius: 8 }
        SkeletonBox { anchors.left: parent.left; width: 90; height: 11; radius: 8 }
    }
}
