pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets
import Kivora.DebtKernel
import Kivora.Home

// "Get started": the progress of the two first steps, each a row that opens its page until it is done.
Rectangle {
    id: card
    objectName: "gettingStartedCard"
    property homeStart data_
    property bool hidden: false
    property HomeScreenState model
    implicitHeight: column.height + 32
    radius: 24
    color: Theme.kColors.card
    border.color: Theme.kColors.cardBorder
    border.width: 1

    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        KText {
            width: parent.width
            style: Theme.text.titleMedium
            text: card.data_.title
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item { width: 1; height: 2 }
        KText {
            objectName: "gettingStartedProgress"
            width: parent.width
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            text: card.data_.progress
        }
        Item { width: 1; height: 12 }
        Rectangle {
            width: parent.width
            height: 6
            radius: 3
            color: Theme.colors.surfaceContainerHighest
            Rectangle {
                anchors.left: parent.left
                width: parent.width * card.data_.fill
                height: parent.height
                radius: 3
                color: Theme.colors.primary
            }
        }
        Item { width: 1; height: 12 }
        Repeater {
            model: card.data_.steps
            GettingStartedStep {
                required property homeStep modelData
                required property int index
                objectName: "gettingStartedStep" + index
                width: column.width
                info: modelData
                onTapped: card.model.open(modelData.route)
            }
        }
    }
}
