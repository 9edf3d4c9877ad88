pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Theme
import Kivora.Widgets

// The schedule tab's end, below its installments (the page's list makes them, 8 apart, under the carry-over
// note): three skeleton rows on the first load, or the error view with its retry. Read-only.
Column {
    id: view
    objectName: "scheduleView"
    required property ScheduleViewModel model
    spacing: 8

    Repeater {
        model: view.model.phase === ScheduleViewModel.Skeleton ? 3 : 0
        delegate: SkeletonListTile {
            required property int index
            width: view.width
        }
    }
    ErrorState {
        visible: view.model.phase === ScheduleViewModel.Failed
        width: view.width
        height: visible ? implicitHeight : 0
        offline: view.model.errorOffline
        title: view.model.errorTitle
        message: view.model.errorMessage
        retry: () => view.model.retry()
    }
}
