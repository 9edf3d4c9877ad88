import QtQuick
import Kivora.Widgets
import Kivora.DebtKernel
import Kivora.Home

// The analytics still loading: one shimmering block 260 pixels tall.
Shimmer {
    id: placeholder
    objectName: "analyticsPlaceholder"
    property var data_
    property bool hidden: false
    property HomeScreenState model
    SkeletonBox { width: placeholder.width; height: 260; radius: 24 }
}
