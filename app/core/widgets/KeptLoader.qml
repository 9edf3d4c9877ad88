import QtQuick

// A part made the first time it is `shown` and kept after, hidden while not shown: a reused list row meets it shown
// and not in turn, and would otherwise make and drop it each time. A part with required properties names its
// `file` (a resolved address: `Qt.resolvedUrl`) and those `initial` properties instead of a `source`; later
// changes reach it through bindings.
Loader {
    property bool shown: false
    property url file
    property var initial: ({})
    active: shown || status === Loader.Ready
    visible: shown
    // Set at once, made only when active.
    Component.onCompleted: if (String(file) !== "") setSource(file, initial)
}
