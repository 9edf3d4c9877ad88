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
    refreshAction: () => layout.model.refresh()

    SafeListView {
        id: list
        objectName: "homeList"
        model: layout.model.compactRows
        cacheBuffer: 400
        delegate: HomeRowDelegate {
            width: list.rowWidth
            state_: layout.model
        }
    }
}
