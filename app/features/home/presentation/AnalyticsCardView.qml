import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.Theme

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
        case "timeline": return String.fromCodePoint(Icon.CalendarClock)
        case "months": return String.fromCodePoint(Icon.ChartBar)
        case "types": return String.fromCodePoint(Icon.BellCircle)
        case "people": return String.fromCodePoint(Icon.AccountGroup)
        case "onTime": return String.fromCodePoint(Icon.ClockOutline)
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
