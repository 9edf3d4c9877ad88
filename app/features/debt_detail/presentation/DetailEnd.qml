pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Widgets

// What the page's list shows below the tab's rows: the tab's end, then 32 at the end of the page. The history's
// and the photos' ends are made when their tab first shows and kept: the list walks every item below it in each
// frame of a scroll, hidden or not. Made from their files and given their models here (a component of this file
// made by a loader inside the list's footer would not be in its creation context).
Column {
    id: end
    objectName: "detailEnd"
    required property DebtDetailScreenModel model
    required property PhotosViewModel photos
    bottomPadding: 32

    EntriesTimeline {
        visible: end.model.effectiveTab === "entries"
        width: end.width
        model: end.model.entries
    }
    KeptLoader {
        id: history
        shown: end.model.effectiveTab === "history"
        width: end.width
        source: "HistoryView.qml"
    }
    Binding {
        target: history.item as HistoryView
        property: "model"
        value: end.model.history
    }
    KeptLoader {
        id: photosEnd
        shown: end.model.effectiveTab === "photos"
        width: end.width
        source: "PhotosEnd.qml"
    }
    Binding {
        target: photosEnd.item as PhotosEnd
        property: "photos"
        value: end.photos
    }
}
