import QtQuick
import Kivora.Widgets
import Kivora.Reports

// Above a report's rows: the statement's friend, the filter panel, and the one result state that is no rows
// (choose a friend, empty, error, loading).
Column {
    id: head
    property ReportScreenState model: null
    property reportPersonRow noPerson
    spacing: 16
    bottomPadding: 16

    StatementFriendCard {
        visible: head.model !== null && head.model.showFriendCard
        width: head.width
        person: head.model !== null ? head.model.friendRow : head.noPerson
        changeLabel: head.model !== null ? head.model.changeFriendLabel : ""
        onChange: head.model.chooseFriend()
    }
    ReportFilterPanel {
        width: head.width
        model: ReportFilterPanelModel {
            report: head.model !== null ? head.model.report : ""
        }
    }
    EmptyState {
        objectName: "reportPickFriend"
        visible: head.model !== null && head.model.results === ReportScreenState.PickFriend
        width: head.width
        glyph: head.model !== null ? head.model.friendGlyph : ""
        title: head.model !== null ? head.model.pickFriendTitle : ""
        message: head.model !== null ? head.model.pickFriendBody : ""
        actionLabel: head.model !== null ? head.model.pickFriendTitle : ""
        action: () => head.model.chooseFriend()
    }
    EmptyState {
        objectName: "reportEmpty"
        visible: head.model !== null && head.model.results === ReportScreenState.Empty
        width: head.width
        glyph: head.model !== null ? head.model.typeGlyph : ""
        title: head.model !== null ? head.model.emptyTitle : ""
        message: head.model !== null ? head.model.emptyBody : ""
    }
    ErrorState {
        objectName: "reportError"
        visible: head.model !== null && head.model.results === ReportScreenState.Failed
        width: head.width
        offline: head.model !== null && head.model.errorOffline
        title: head.model !== null ? head.model.errorTitle : ""
        message: head.model !== null ? head.model.errorMessage : ""
        retry: () => head.model.retry()
    }
    // Made only while loading: a shimmer sweeps, and repaints its boxes each frame, for as long as it is in the
    // window, shown or not.
    Loader {
        objectName: "reportLoading"
        active: head.model !== null && head.model.results === ReportScreenState.Loading
        visible: active
        width: head.width
        sourceComponent: Shimmer {
            ReportSkeleton {
                width: parent.width
            }
        }
    }
}
