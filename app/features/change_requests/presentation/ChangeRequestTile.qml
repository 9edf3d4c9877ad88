import QtQuick
import Kivora.ChangeRequests
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// One request of the inbox: the person with the change's badge, what it asks for, the day and the debt, and the
// status pill; the whole line opens the request. Everything it shows is bound to its row, so the list can hand a
// scrolled-out tile the next request.
Tappable {
    id: tile
    objectName: "changeRequestTile"
    property changeRequestRow row
    property int rowIndex: 0
    signal opened(string requestId)

    implicitWidth: 360
    implicitHeight: Math.max(64, texts.implicitHeight + 24)
    radius: 12
    text: tile.row.accessibleName
    onClicked: tile.opened(tile.row.requestId)
    contentItem: null
    background: Item {
        UserAvatar {
            id: person
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            size: 44
            name: tile.row.blankPerson ? "" : tile.row.personName
            avatarUrl: tile.row.blankPerson ? "" : tile.row.avatarUrl
            isBusiness: tile.row.business
        }
        Rectangle {
            objectName: "changeRequestBadge"
            // The avatar's lower corner on the end side, reaching past its edge.
            x: person.x + (tile.LayoutMirroring.enabled ? -4 : person.width - width + 4)
            y: person.y + person.height - height + 4
            width: 22
            height: 22
            radius: 11
            color: Theme.colors.primaryContainer
            border.width: 2
            border.color: Theme.kColors.card
            KIcon {
                anchors.centerIn: parent
                size: 13
                color: Theme.colors.onPrimaryContainer
                text: tile.row.badgeGlyph
            }
        }
        Column {
            id: texts
            anchors.left: person.right
            anchors.leftMargin: 12
            anchors.right: pill.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KText {
                objectName: "changeRequestWhat"
                width: parent.width
                text: tile.row.what
                style: Theme.text.titleSmall
                elide: Text.ElideRight
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }
            KText {
                objectName: "changeRequestLine"
                width: parent.width
                text: tile.row.line
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        ChangeStatusPill {
            id: pill
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            label: tile.row.statusLabel
            foreground: tile.row.statusForeground
            background: tile.row.statusBackground
        }
    }
}
