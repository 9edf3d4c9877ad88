import QtQuick

// Around the router's content: works only while `active` (a user is signed in). Until the app lock exists it
// shows its content unchanged.
Item {
    id: gate
    objectName: "appLockGate"
    property bool active: false
    // True while the lock screen hides the app, so that nothing below acts on keys. Nothing locks yet.
    readonly property bool covering: false
    default property alias content: body.data

    Item {
        id: body
        anchors.fill: parent
    }
}
