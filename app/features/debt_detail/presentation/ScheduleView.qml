pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Theme
import Kivora.Widgets

// The schedule tab: three skeleton rows on the first load, the error view with its retry, or the carry-over note
// and one row per installment, 8 apart. Read-only.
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
    InfoNote {
        objectName: "carryOverNote"
        visible: view.model.phase === ScheduleViewModel.Rows && view.model.carryNote
        width: view.width
        text: view.model.carryText
    }
    Repeater {
        model: view.model.phase === ScheduleViewModel.Rows ? view.model.count : 0
        delegate: InstallmentTile {
            required property int index
            width: view.width
            row: view.model.row(index)
        }
    }
}
