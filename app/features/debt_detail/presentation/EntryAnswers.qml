import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// An entry's answer row, made by the card only when it has answers: "Withdraw" with the waiting line for one's
// own waiting entry, else "Reject" and "Accept" sharing the width. Each button is made when first shown and kept:
// a reused card that waits on the user's own entries never makes Reject and Accept, and the other way round.
Row {
    id: answerRow
    property bool canWithdraw: false
    property bool canReject: false
    property bool canConfirm: false
    property string waitingText
    readonly property int buttons: (canReject ? 1 : 0) + (canConfirm ? 1 : 0)
    readonly property real shareWidth: (answerRow.width - (answerRow.buttons - 1) * 8) / Math.max(1, answerRow.buttons)
    signal withdrawRequested()
    signal answerRequested(bool reject)
    objectName: "entryAnswers"
    spacing: 8

    KText {
        visible: answerRow.canWithdraw
        anchors.verticalCenter: parent.verticalCenter
        width: answerRow.width - withdraw.width - 8
        wrapMode: Text.Wrap
        color: Theme.kColors.onWarningContainer
        text: answerRow.waitingText
    }
    KeptLoader {
        id: withdraw
        shown: answerRow.canWithdraw
        sourceComponent: withdrawButton
    }
    KeptLoader {
        id: reject
        shown: answerRow.canReject
        width: answerRow.shareWidth
        sourceComponent: rejectButton
    }
    KeptLoader {
        id: confirm
        shown: answerRow.canConfirm
        width: answerRow.shareWidth
        sourceComponent: confirmButton
    }

    Component {
        id: withdrawButton
        AppButton {
            objectName: "entryWithdraw"
            variant: AppButton.Text
            compact: true
            expand: false
            label: L10n.strings.actionWithdraw
            handler: () => answerRow.withdrawRequested()
        }
    }
    Component {
        id: rejectButton
        AppButton {
            objectName: "entryReject"
            variant: AppButton.Secondary
            compact: true
            label: L10n.strings.actionReject
            handler: () => answerRow.answerRequested(true)
        }
    }
    Component {
        id: confirmButton
        AppButton {
            objectName: "entryConfirm"
            compact: true
            glyph: Theme.glyph(Icon.Check)
            label: L10n.strings.actionConfirm
            handler: () => answerRow.answerRequested(false)
        }
    }
}
