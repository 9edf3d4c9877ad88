import QtQuick
import Kivora.Security

// Around the router's content, working only while `active` (a user is signed in): the privacy cover while the
// app is away, the lock screen while it is locked. While either shows, the content takes no key, click or focus
// and is out of the accessibility tree; `covering` keeps the shell's shortcuts off.
Item {
    id: gate
    objectName: "appLockGate"
    property bool active: false
    readonly property bool covering: gateModel.showLock || gateModel.showCover
    default property alias content: body.data

    AppLockGateModel {
        id: gateModel
        active: gate.active
        item: gate
    }

    FocusScope {
        id: body
        objectName: "appLockGateContent"
        anchors.fill: parent
        focus: true
        enabled: !gate.covering
        Accessible.ignored: gate.covering
    }

    PrivacyCover {
        id: cover
        anchors.fill: parent
        visible: gateModel.showCover
    }

    Loader {
        id: lockLoader
        objectName: "lockScreenLoader"
        anchors.fill: parent
        active: gateModel.lockEnabled
        visible: gateModel.showLock
        // By address: the lock screen's types load only once a lock is enabled.
        source: Qt.resolvedUrl("LockScreenWithModel.qml")
        onLoaded: gate.placeFocus()
    }
    Binding {
        when: lockLoader.item !== null
        target: lockLoader.item
        property: "shown"
        value: gateModel.showLock
    }

    property bool hadCover: false
    onCoveringChanged: placeFocus()

    function placeFocus() {
        if (gateModel.showLock && lockLoader.status === Loader.Ready) {
            lockLoader.forceActiveFocus()
            gate.hadCover = true
        } else if (gateModel.showCover) {
            cover.forceActiveFocus()
            gate.hadCover = true
        } else if (gate.hadCover) {
            gate.hadCover = false
            body.forceActiveFocus()
        }
    }
    Connections {
        target: gateModel
        function onChanged() { gate.placeFocus() }
    }
}
