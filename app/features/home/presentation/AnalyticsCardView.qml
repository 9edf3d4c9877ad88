import QtQuick
import Kivora.DebtKernel
import Kivora.Home

// One analytics card by its kind: the frame with the kind's icon and the kind's content.
AnalyticsCard {
    id: view
    objectName: "analyticsCard-" + data_.kind
    property homeCard data_
    property bool hidden: false
    property HomeScreenState model
    title: data_.title
    glyph: {
        switch (data_.kind) {
        case "timeline": return "\u{F00F0}"
        case "months": return "\u{F0128}"
        case "types": return "\u{F0D5A}"
        case "people": return "\u{F0849}"
        case "onTime": return "\u{F0150}"
        }
        return ""
    }

    readonly property var files: ({timeline: "TimelineBody.qml", months: "MonthsBody.qml", types: "TypesBody.qml",
                                  people: "PeopleBody.qml", onTime: "OnTimeBody.qml"})
    Loader {
        id: body
        width: parent.width
        source: view.files[view.data_.kind] ? Qt.resolvedUrl(view.files[view.data_.kind]) : ""
    }
    Binding { target: body.item; property: "data_"; value: view.data_; when: body.status === Loader.Ready }
    Binding { target: body.item; property: "hidden"; value: view.hidden; when: body.status === Loader.Ready }
    Binding { target: body.item; property: "model"; value: view.model; when: body.status === Loader.Ready }
}
