import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.Theme

// One analytics card by its kind: the frame with the kind's icon and the kind's content.
AnalyticsCard {
    id: view
    objectName: "analyticsCard-" + data_.name
    property homeCard data_
    property bool hidden: false
    property HomeScreenState model
    title: data_.title
    glyph: {
        switch (data_.kind) {
        case HomeCardKind.Timeline: return Theme.glyph(Icon.CalendarClock)
        case HomeCardKind.Months: return Theme.glyph(Icon.ChartBar)
        case HomeCardKind.Types: return Theme.glyph(Icon.BellCircle)
        case HomeCardKind.People: return Theme.glyph(Icon.AccountGroup)
        case HomeCardKind.OnTime: return Theme.glyph(Icon.ClockOutline)
        }
        return ""
    }
    readonly property string file: {
        switch (data_.kind) {
        case HomeCardKind.Timeline: return "TimelineBody.qml"
        case HomeCardKind.Months: return "MonthsBody.qml"
        case HomeCardKind.Types: return "TypesBody.qml"
        case HomeCardKind.People: return "PeopleBody.qml"
        case HomeCardKind.OnTime: return "OnTimeBody.qml"
        }
        return ""
    }

    Loader {
        id: body
        width: parent.width
        source: view.file.length > 0 ? Qt.resolvedUrl(view.file) : ""
    }
    Binding { target: body.item; property: "data_"; value: view.data_; when: body.status === Loader.Ready }
    Binding { target: body.item; property: "hidden"; value: view.hidden; when: body.status === Loader.Ready }
    Binding { target: body.item; property: "model"; value: view.model; when: body.status === Loader.Ready }
}
