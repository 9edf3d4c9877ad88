pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail

// What the page's list shows below the tab's rows: the tab's end, then 32 at the end of the page.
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
    HistoryView {
        visible: end.model.effectiveTab === "history"
        width: end.width
        model: end.model.history
    }
    PhotosEnd {
        visible: end.model.effectiveTab === "photos"
        width: end.width
        photos: end.photos
    }
}
