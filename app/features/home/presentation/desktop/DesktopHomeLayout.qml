pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Home

// The desktop home: one list over the desktop rows (banners, getting started or the balances row, waiting,
// overdue dues, the card grid or its placeholder), 24 pixels of margin at the sides and top, 32 at the bottom.
Item {
    id: layout
    objectName: "desktopHomeLayout"
    property HomeScreenState model
    onModelChanged: if (model) model.pageMade(layout)

    ListView {
        id: list
        objectName: "desktopHomeList"
        readonly property real rowWidth: width - leftMargin - rightMargin
        anchors.fill: parent
        clip: true
        topMargin: 24
        bottomMargin: 32
        leftMargin: 24
        rightMargin: 24
        boundsBehavior: Flickable.StopAtBounds
        // Rows below the window wait until the page's first frame is drawn.
        cacheBuffer: layout.model && layout.model.pageDrawn ? 400 : 0
        model: layout.model ? layout.model.desktopRows : null
        delegate: DesktopHomeRow {
            rowWidth: list.rowWidth
            state_: layout.model
        }
    }
}
