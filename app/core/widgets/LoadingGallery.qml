import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The loading placeholders, for the screen fixtures and the screenshots: list rows and a card's outline under a
// running shimmer.
Rectangle {
    id: gallery
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Shimmer {
        objectName: "galleryShimmer"
        x: 16
        y: 16
        width: Math.min(gallery.width - 32, 720)
        Column {
            width: parent.width
            spacing: 8
            SkeletonBox { width: parent.width; height: 120; radius: 20 }
            Row {
                spacing: 12
                SkeletonBox { width: 120; height: 36; radius: 18 }
                SkeletonBox { width: 90; height: 36; radius: 18 }
                SkeletonBox { width: 100; height: 36; radius: 18 }
            }
            Repeater {
                model: 6
                SkeletonListTile { width: parent.width }
            }
        }
    }
}
