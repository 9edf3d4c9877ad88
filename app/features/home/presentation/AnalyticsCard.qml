import QtQuick
import Kivora.Home
import Kivora.Theme
import Kivora.Widgets
import Kivora.DebtKernel

// The frame of every analytics card: icon and title (a heading), then the content.
Rectangle {
    id: card
    property string glyph: ""
    property string title: ""
    default property alias content: body.data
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
        spacing: 12
        Row {
            width: parent.width
            spacing: 8
            KIcon { size: 20; text: card.glyph; color: Theme.colors.primary; anchors.verticalCenter: parent.verticalCenter }
            KText {
                anchors.verticalCenter: parent.verticalCenter
                style: Theme.text.titleMedium
                text: card.title
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        Column {
            id: body
            width: parent.width
            spacing: 12
        }
    }
}
