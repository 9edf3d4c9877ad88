import QtQuick
import Kivora.Widgets

// The profile while it loads: a 112 circle, a 180 x 22 name bar, a 110 x 14 username bar and a full-width bar
// 56 high, spaced 16, 8 and 24, inside a 16 margin.
Shimmer {
    id: skeleton
    objectName: "userProfileSkeleton"
    Column {
        x: 16
        y: 16
        width: skeleton.width - 32
        SkeletonBox { anchors.horizontalCenter: parent.horizontalCenter; width: 112; height: 112; radius: 56 }
        Item { width: 1; height: 16 }
        SkeletonBox { anchors.horizontalCenter: parent.horizontalCenter; width: 180; height: 22; radius: 6 }
        Item { width: 1; height: 8 }
        SkeletonBox { anchors.horizontalCenter: parent.horizontalCenter; width: 110; height: 14; radius: 5 }
        Item { width: 1; height: 24 }
        SkeletonBox { width: parent.width; height: 56; radius: 14 }
    }
}
