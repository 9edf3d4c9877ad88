import QtQuick
import Kivora.Widgets

// The debt's page while it loads: a block for the header, one for the info card and two placeholder rows.
Shimmer {
    id: skeleton
    objectName: "debtDetailSkeleton"
    readonly property real blockWidth: Math.min(width - 32, 720)
    Column {
        x: (skeleton.width - skeleton.blockWidth) / 2
        y: 16
        spacing: 16
        SkeletonBox { width: skeleton.blockWidth; height: 200; radius: 20 }
        SkeletonBox { width: skeleton.blockWidth; height: 160; radius: 20 }
        SkeletonListTile { width: skeleton.blockWidth }
        SkeletonListTile { width: skeleton.blockWidth }
    }
}
