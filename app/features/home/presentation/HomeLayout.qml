pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Widgets
import Kivora.DebtKernel
import Kivora.Home

// The compact home page: one list over the page's rows (header, banners, balances or getting started, waiting,
// overdue dues, analytics, recent activity, plan), always draggable so pull-to-refresh works however short it is.
RefreshWhenDraggable {
    id: layout
    objectName: "homeLayout"
    property HomeScreenState model
    onModelChanged: if (model) model.pageMade(layout)
    refreshAction: () => layout.model.refresh()

    SafeListView {
        id: list
        objectName: "homeList"
        model: layout.model.compactRows
        // Rows below the window wait until the page's first frame is drawn.
        cacheBuffer: layout.model && layout.model.pageDrawn ? 400 : 0
        delegate: HomeRowDelegate {
            width: list.rowWidth
            state_: layout.model
        }
    }
}
