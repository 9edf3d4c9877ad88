import QtQuick

// A part made the first time it is `shown` and kept after, hidden while not shown: a reused list row meets it shown
// and not in turn, and would otherwise make and drop it each time.
Loader {
    property bool shown: false
    active: shown || status === Loader.Ready
    visible: shown
}
