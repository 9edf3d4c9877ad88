import QtQuick
import Kivora.Home
import Kivora.Widgets
import Kivora.DebtKernel

// The loading dashboard: three shimmering blocks of 208, 72 and 160 pixels, 24 and 12 apart.
Shimmer {
    id: skeleton
    objectName: "homeSkeleton"
    property real blockWidth: width
    Column {
        spacing: 0
        SkeletonBox { width: skeleton.blockWidth; height: 208; radius: 24 }
        Item { width: 1; height: 24 }
        SkeletonBox { width: skeleton.blockWidth; height: 72; radius: 24 }
        Item { width: 1; height: 12 }
        SkeletonBox { width: skeleton.blockWidth; height: 160; radius: 24 }
    }
}
