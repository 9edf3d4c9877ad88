import QtQuick
import Kivora.Widgets

// While the first answer loads: the first card and two more, each a rounded box (the caller adds the shimmer).
Column {
    id: skeleton
    objectName: "reportSkeleton"
    SkeletonBox { width: skeleton.width; height: 140; radius: 24 }
    Item { width: 1; height: 16 }
    SkeletonBox { width: skeleton.width; height: 72; radius: 24 }
    Item { width: 1; height: 12 }
    SkeletonBox { width: skeleton.width; height: 72; radius: 24 }
}
