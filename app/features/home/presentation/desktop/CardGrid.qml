pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Home

// The desktop grid: the analytics cards, then the recent activity and the plan, dealt round-robin into one to
// three columns by the width (measured again on every change).
Row {
    id: grid
    objectName: "cardGrid"
    property var data_
    property bool hidden: false
    property HomeScreenState model
    readonly property var cards: model ? model.gridCards : []
    readonly property int columns: model ? model.gridColumns(width) : 1
    readonly property var dealt: model ? model.dealCards(cards.length, columns) : []
    spacing: 16

    Repeater {
        model: grid.dealt
        Column {
            id: column
            required property var modelData
            objectName: "gridColumn"
            width: (grid.width - grid.spacing * (grid.columns - 1)) / grid.columns
            spacing: 16
            Repeater {
                model: column.modelData
                GridCard {
                    required property int modelData
                    width: column.width
                    data_: grid.cards[modelData]
                    model: grid.model
                }
            }
        }
    }
}
