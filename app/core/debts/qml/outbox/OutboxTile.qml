import QtQuick
import QtQuick.Templates as T
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// One queued write on a card. A waiting card is a button that opens the waiting sheet; a refused card shows its
// error and offers "Send again" and "Delete from this phone" (after a question).
T.AbstractButton {
    id: tile
    objectName: "outboxTile"
    property string tileId
    property string sentence
    // The amount in minor units and its currency code; no amount without a code.
    property real amountMinor: 0
    property string amountCurrency
    property bool refused: false
    property string error
    property string hint
    property OutboxListState actions: null
    readonly property bool hasAmount: amountCurrency.length > 0

    implicitHeight: content.implicitHeight + 24
    padding: 0
    enabled: true
    focusPolicy: refused ? Qt.NoFocus : Qt.StrongFocus
    hoverEnabled: !refused
    // Qt 6.4 announces a button template as a button whatever its role says: refused, the tile is left out and its
    // content, with the two buttons, is the group.
    Accessible.role: Accessible.Button
    Accessible.name: sentence
    Accessible.ignored: refused
    onClicked: if (!refused && actions) actions.askDelete(tileId, sentence, hint)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 16
        color: tile.refused ? Theme.kColors.negativeContainer : Theme.kColors.card
        border.width: tile.visualFocus ? 2 : 1
        border.color: tile.visualFocus ? Theme.colors.primary
                    : tile.refused ? Theme.kColors.negative : Theme.kColors.cardBorder
        StateLayer {
            radius: parent.radius
            color: Theme.colors.onSurface
            tone: StateLayer.Subtle
            active: !tile.refused
            pressed: tile.down
            hovered: tile.hovered
        }
    }

    Column {
        id: content
        x: 16
        y: 12
        width: tile.width - 32
        spacing: 6
        Accessible.ignored: !tile.refused
        Accessible.role: Accessible.Grouping
        Accessible.name: tile.sentence

        Item {
            width: parent.width
            height: Math.max(line.implicitHeight, amount.implicitHeight)
            KText {
                id: line
                objectName: "outboxLine"
                anchors.left: parent.left
                width: parent.width - (amount.visible ? amount.width + 12 : 0)
                style: Theme.text.bodyMedium
                color: Theme.colors.onSurface
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                text: tile.sentence
            }
            MoneyText {
                id: amount
                objectName: "outboxAmount"
                visible: tile.hasAmount
                anchors.right: parent.right
                width: Math.min(implicitWidth, parent.width / 2)
                amount: tile.amountMinor
                currency: tile.hasAmount ? tile.amountCurrency : "IQD"
                size: 0
            }
        }
        DebtStatusChip {
            objectName: "outboxChip"
            anchors.left: parent.left
            kind: tile.refused ? "notSent" : "waitingToSend"
        }
        KText {
            objectName: "outboxError"
            visible: tile.refused
            width: parent.width
            style: Theme.text.bodySmall
            color: Theme.kColors.onNegativeContainer
            wrapMode: Text.Wrap
            text: tile.error
        }
        Flow {
            visible: tile.refused
            width: parent.width
            spacing: 8
            AppButton {
                objectName: "outboxSendAgain"
                expand: false
                compact: true
                variant: AppButton.Secondary
                label: L10n.strings.outboxSendAgain
                handler: () => { if (tile.actions) tile.actions.sendAgain(tile.tileId) }
            }
            AppButton {
                objectName: "outboxDelete"
                expand: false
                compact: true
                variant: AppButton.Text
                label: L10n.strings.outboxDelete
                handler: () => {
                    if (tile.actions)
                        tile.actions.askDelete(tile.tileId, L10n.strings.outboxDeleteTitle, L10n.strings.outboxDeleteBody)
                }
            }
        }
    }
}
