import QtQuick
import Kivora.Theme
import Kivora.Widgets

// The card's shape while the code loads: avatar, two bars and the code's square, in the app's surface colours.
Rectangle {
    id: skeleton
    objectName: "qrCardSkeleton"
    implicitWidth: 360
    implicitHeight: shapes.height + 48
    radius: 24
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.kColors.cardBorder

    Shimmer {
        id: shapes
        x: 24
        y: 24
        width: parent.width - 48
        height: 64 + 12 + 18 + 8 + 14 + 16 + width
        SkeletonBox {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            circle: true
        }
        SkeletonBox {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 64 + 12
            width: 140
            height: 18
            radius: 6
        }
        SkeletonBox {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 64 + 12 + 18 + 8
            width: 90
            height: 14
            radius: 6
        }
        SkeletonBox {
            y: 64 + 12 + 18 + 8 + 14 + 16
            width: parent.width
            height: width
            radius: 12
        }
    }
}
