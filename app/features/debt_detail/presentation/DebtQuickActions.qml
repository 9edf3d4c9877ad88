pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Theme
import Kivora.Receipts
import Kivora.Widgets

// The everyday commands under the header, one outlined full-width button each, 12 apart; the reminder shows when
// it may be sent again.
Column {
    id: stack
    objectName: "debtQuickActions"
    required property DebtQuickActionsModel model
    spacing: 12

    Connections {
        target: stack.model
        function onReceiveByQrRequested(debtId: string): void { ReceiptSheets.showReceiveByQrSheet(debtId) }
    }

    Repeater {
        model: stack.model.count
        delegate: Column {
            id: item
            required property int index
            // Read again on every change (the count notifies with it): a reminder sent keeps the count and changes the action.
            readonly property quickAction spec: stack.model.count >= 0 ? stack.model.action(index) : stack.model.action(-1)
            width: stack.width
            spacing: 8
            AppButton {
                objectName: "quickAction_" + item.spec.action
                width: parent.width
                label: item.spec.label
                glyph: item.spec.glyph
                variant: AppButton.Secondary
                busy: item.spec.busy
                handler: item.spec.enabled ? () => stack.model.trigger(item.index) : null
            }
            KText {
                objectName: "quickCaption_" + item.spec.action
                visible: item.spec.caption.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: item.spec.caption
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }
}
