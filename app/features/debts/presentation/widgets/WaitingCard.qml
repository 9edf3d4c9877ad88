import QtQuick
import Kivora.Debts
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// One waiting item as a plain card: its title and the other person; a tap reports `tapped`.
// Stand-in: the debt-detail feature brings the full waiting cards.
T.AbstractButton {
    id: card
    objectName: "waitingCard"
    property var item: ({})
    signal tapped()
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: item.accessibleName || ""
    onClicked: card.tapped()
    background: Rectangle {
        radius: 16
        color: Theme.kColors.card
        border.width: 1
        border.color: Theme.kColors.cardBorder
    }
    // A template has no content item to defer: the ids inside make it immediate, as wanted.
    contentItem: Item {  // qmllint disable deferred-property-id
        Column {
            id: column
            x: 16
            y: 12
            width: card.width - 32
            KText {
                width: parent.width
                text: card.item.title || ""
                style: Theme.text.titleSmall
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            KText {
                width: parent.width
                text: card.item.subtitle || ""
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
