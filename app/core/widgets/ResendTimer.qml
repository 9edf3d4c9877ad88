import QtQuick
import QtQuick.Templates as T
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The line under a code entry: "Resend code in Ns" while the deadline is ahead, then the resend button (a spinner
// and no presses while `sending`), or the items given as `ready` in its place. The states cross-fade over 200 ms.
// `deadline` is in milliseconds since the epoch, null for none; the host keeps it.
Item {
    id: root
    objectName: "resendTimer"
    property alias deadline: countdown.deadline
    property bool sending: false
    property alias ready: readySlot.data
    readonly property int secondsLeft: countdown.secondsLeft
    readonly property string phase: secondsLeft >= 1 ? "counting" : readySlot.children.length > 0 ? "ready" : "resend"
    signal resend()

    implicitWidth: 320
    implicitHeight: Math.max(48, Math.max(counting.implicitHeight, button.implicitHeight, readySlot.childrenRect.height))

    Countdown { id: countdown }

    KText {
        id: counting
        objectName: "resendCountdown"
        anchors.centerIn: parent
        opacity: root.phase === "counting" ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
        style: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
        text: root.secondsLeft >= 1 ? L10n.strings.verifyResendIn(root.secondsLeft) : ""
    }
    T.Button {
        id: button
        objectName: "resendButton"
        anchors.centerIn: parent
        opacity: root.phase === "resend" ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
        enabled: !root.sending && root.phase === "resend"
        padding: 12
        implicitHeight: 48
        implicitWidth: Math.max(48, implicitContentWidth + 24)
        Accessible.name: L10n.strings.verifyResend
        onClicked: root.resend()
        // The caption keeps the button's width while the spinner stands in for it.
        contentItem: KText {
            opacity: root.sending ? 0 : 1
            horizontalAlignment: Text.AlignHCenter
            style: Theme.text.labelLarge
            color: Theme.colors.primary
            text: L10n.strings.verifyResend
        }
        Spinner {
            objectName: "resendSpinner"
            visible: root.sending
            anchors.centerIn: parent
            width: 18
            height: 18
            stroke: 2
            color: Theme.colors.primary
        }
        background: Rectangle {
            radius: 14
            color: button.hovered || button.visualFocus ? Qt.rgba(Theme.colors.primary.r, Theme.colors.primary.g,
                                                                  Theme.colors.primary.b, 0.08) : "transparent"
        }
    }
    Item {
        id: readySlot
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
        opacity: root.phase === "ready" ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
    }
}
