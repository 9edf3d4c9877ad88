import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// An entry's answer row, made by the card only when it has answers: "Withdraw" with the waiting line for one's
// own waiting entry, else "Reject" and "Accept" sharing the width.
Row {
    id: answerRow
    property bool canWithdraw: false
    property bool canReject: false
    property bool canConfirm: false
    property string waitingText
    readonly property int buttons: (canReject ? 1 : 0) + (canConfirm ? 1 : 0)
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
    AppButton {
        id: withdraw
        objectName: "entryWithdraw"
        visible: answerRow.canWithdraw
        variant: AppButton.Text
        compact: true
        expand: false
        label: L10n.strings.actionWithdraw
        handler: () => answerRow.withdrawRequested()
    }
    AppButton {
        objectName: "entryReject"
        visible: answerRow.canReject
        width: (answerRow.width - (answerRow.buttons - 1) * 8) / Math.max(1, answerRow.buttons)
        variant: AppButton.Secondary
        compact: true
        label: L10n.strings.actionReject
        handler: () => answerRow.answerRequested(true)
    }
    AppButton {
        objectName: "entryConfirm"
        visible: answerRow.canConfirm
        width: (answerRow.width - (answerRow.buttons - 1) * 8) / Math.max(1, answerRow.buttons)
        compact: true
        glyph: String.fromCodePoint(Icon.Check)
        label: L10n.strings.actionConfirm
        handler: () => answerRow.answerRequested(false)
    }
}
