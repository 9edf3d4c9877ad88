import QtQuick
import Kivora.Widgets

// A light band sweeping over the skeleton shapes inside it, left to right, every 1400 ms; still under reduced
// motion. Each SkeletonBox paints the band itself in this item's coordinates, so it tints only the shapes.
ShimmerBand {
    objectName: "shimmer"
    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
}
