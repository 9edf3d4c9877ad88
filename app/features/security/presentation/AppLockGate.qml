import QtQuick

// Around the router's content: works only while `active` (a user is signed in). Until the app lock exists it
// shows its content unchanged.
Item {
    id: gate
    objectName: "appLockGate"
    property bool active: false
    default property alias content: body.data

    Item {
        id: body
        anchors.fill: parent
    }
}
