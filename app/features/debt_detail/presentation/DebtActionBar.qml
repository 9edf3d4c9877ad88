pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Widgets

// The bar of the commands that move the debt forward: one row of equal buttons, 12 apart, the last filled
// unless it cancels.
BottomActionBar {
    id: bar
    objectName: "debtActionBar"
    required property DebtActionBarModel model

    Row {
        id: row
        width: parent ? parent.width : 0
        spacing: 12
        Repeater {
            model: bar.model.count
            delegate: AppButton {
                id: button
                required property int index
                // Read again on every change of the bar (the count notifies with it): the same count may hold other buttons.
                readonly property barButton spec: bar.model.count >= 0 ? bar.model.button(index) : bar.model.button(-1)
                objectName: "debtAction_" + spec.action
                width: (row.width - (bar.model.count - 1) * row.spacing) / Math.max(1, bar.model.count)
                label: spec.label
                glyph: spec.glyph
                variant: spec.primary ? AppButton.Primary : AppButton.Secondary
                handler: () => bar.model.trigger(button.index)
            }
        }
    }
}
