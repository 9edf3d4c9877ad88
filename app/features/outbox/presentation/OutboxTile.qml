import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Outbox

// One queued write. A waiting card opens the waiting sheet; a refused card shows its error and offers
// "Send again" and "Delete from this phone" (after a question).
Rectangle {
    id: tile
    objectName: "outboxTile"
    property string tileId
    property string sentence
    property string amount
    property bool refused: false
    property string error
    property string hint
    property OutboxListState actions: null

    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: refused ? "#C62828" : "#D9D9D9"

    Accessible.role: refused ? Accessible.Grouping : Accessible.Button
    Accessible.name: sentence

    MouseArea {
        anchors.fill: parent
        enabled: !tile.refused
        onClicked: if (tile.actions) tile.actions.askDelete(tile.tileId, tile.sentence, tile.hint)
    }

    Column {
        id: content
        x: 12
        y: 12
        width: tile.width - 24
        spacing: 6

        Row {
            width: parent.width
            spacing: 8
            Label {
                objectName: "outboxLine"
                width: parent.width - (amountLabel.visible ? amountLabel.width + 8 : 0)
                text: tile.sentence
                textFormat: Text.PlainText
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
            }
            Label {
                id: amountLabel
                objectName: "outboxAmount"
                visible: tile.amount.length > 0
                text: tile.amount
                textFormat: Text.PlainText
            }
        }
        Label {
            objectName: "outboxChip"
            text: tile.refused ? L10n.strings.outboxNotSentChip : L10n.strings.outboxWaitingChip
            textFormat: Text.PlainText
            color: tile.refused ? "#C62828" : "#616161"
        }
        Label {
            objectName: "outboxError"
            visible: tile.refused
            width: parent.width
            text: tile.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        Flow {
            visible: tile.refused
            width: parent.width
            spacing: 8
            Button {
                objectName: "outboxSendAgain"
                text: L10n.strings.outboxSendAgain
                Accessible.name: text
                onClicked: if (tile.actions) tile.actions.sendAgain(tile.tileId)
            }
            Button {
                objectName: "outboxDelete"
                text: L10n.strings.outboxDelete
                Accessible.name: text
                onClicked: if (tile.actions) tile.actions.askDelete(tile.tileId, L10n.strings.outboxDeleteTitle, L10n.strings.outboxDeleteBody)
            }
        }
    }
}
