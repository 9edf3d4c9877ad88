import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The cleared-debt dialog over the whole window: a dimmed barrier that closes it (tap, Escape, back), the centred
// card with the check, the title, the sentence, "Great" and "Share", and the confetti over everything, letting
// every press through. It fades in and out over the motion duration.
SheetPage {
    id: dialog
    objectName: "celebrationDialog"
    dialogTitle: L10n.strings.celebrateTitle
    property string body: ""
    property bool leaving: false
    opacity: leaving ? 0 : shownOpacity
    property real shownOpacity: 0
    Component.onCompleted: shownOpacity = 1
    Behavior on opacity { NumberAnimation { id: fade; duration: Motion.of(250) } }

    // Closes once the fade has run (at once under reduced motion): with "share", else dismissed.
    function leave(choice: string): void {
        if (dialog.leaving) return
        dialog.leaving = true
        dialog.pending = choice
        if (Motion.of(250) === 0) dialog.finishLeave()
        else leaveTimer.start()
    }
    property string pending: ""
    function finishLeave(): void {
        if (dialog.pending.length === 0) dialog.dismiss()
        else dialog.closeWith(dialog.pending)
    }
    Timer {
        id: leaveTimer
        interval: Motion.of(250)
        onTriggered: dialog.finishLeave()
    }

    Keys.onEscapePressed: dialog.leave("")
    Keys.onBackPressed: dialog.leave("")

    Rectangle {
        id: barrier
        objectName: "celebrationBarrier"
        anchors.fill: parent
        color: "#8A000000"
        Accessible.role: Accessible.Button
        Accessible.name: L10n.stock.modalBarrierDismissLabel
        Accessible.onPressAction: dialog.leave("")
        // Announced as a button, so it is a Tab stop too; Escape closes from anywhere.
        activeFocusOnTab: true
        Keys.onSpacePressed: dialog.leave("")
        Keys.onReturnPressed: dialog.leave("")
        MouseArea {
            anchors.fill: parent
            // The mouse's back button too.
            acceptedButtons: Qt.AllButtons
            onClicked: dialog.leave("")
        }
    }

    Rectangle {
        id: card
        objectName: "celebrationCard"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 400)
        height: column.implicitHeight + 48
        radius: 24
        color: UiTheme.dialogBackground
        // Presses on the card stay on it.
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16
            SuccessCheck {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 96
            }
            KText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                style: Theme.text.headlineSmall
                text: L10n.strings.celebrateTitle
            }
            KText {
                objectName: "celebrationBody"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.colors.onSurfaceVariant
                text: dialog.body
            }
            Item { width: 1; height: 8 }
            AppButton {
                objectName: "celebrateDone"
                width: parent.width
                label: L10n.strings.celebrateDone
                focus: true
                handler: () => dialog.leave("")
            }
            AppButton {
                objectName: "celebrateShare"
                width: parent.width
                variant: AppButton.Secondary
                glyph: Theme.glyph(Icon.ShareVariant)
                label: L10n.strings.celebrateShare
                handler: () => dialog.leave("share")
            }
        }
    }

    ConfettiBurst {
        anchors.fill: parent
    }
}
