import QtQuick
import QtQuick.Templates as T
import Kivora.DebtKernel
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// One event on a debt, one tappable tile: the actor's avatar (a neutral clock for the service's own events), the
// server's sentence (up to three lines), then the debt's title, the other party with the business mark, and the
// time. A tap reports `opened` with the debt id; the texts come ready from C++ (activityTileTexts).
T.AbstractButton {
    id: tile
    objectName: "globalActivityTile"
    property string debtId
    property bool hasActor: false
    property string actorName
    property string actorAvatar
    property bool actorBusiness: false
    property string description
    property string meta
    property string metaName
    property bool business: false
    property string accessibleName
    signal opened(string debtId)
    // A row of a keyboard list: the list holds the focus and reports Enter, so the tile is no Tab stop itself.
    property bool listed: false

    implicitHeight: Math.max(36, texts.implicitHeight) + 20
    padding: 0
    focusPolicy: listed ? Qt.NoFocus : Qt.StrongFocus
    hoverEnabled: true
    // Qt 6.4 announces a button template as a button whatever its role says: listed, the tile is left out and an
    // item inside it is the list item.
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.ignored: listed
    onClicked: tile.opened(tile.debtId)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 16
        color: "transparent"
        border.width: tile.visualFocus ? 2 : 0
        border.color: Theme.colors.primary
        StateLayer {
            radius: parent.radius
            color: Theme.colors.onSurface
            tone: StateLayer.Subtle
            pressed: tile.down
            hovered: tile.hovered
        }
    }

    Item {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: 12
        y: 10
        width: 36
        height: 36
        UserAvatar {
            objectName: "activityAvatar"
            visible: tile.hasActor
            size: 36
            name: tile.actorName
            avatarUrl: tile.actorAvatar
            isBusiness: tile.actorBusiness
        }
        Rectangle {
            objectName: "activitySystemIcon"
            visible: !tile.hasActor
            anchors.fill: parent
            radius: width / 2
            color: Theme.colors.surfaceContainerHigh
            KIcon {
                anchors.centerIn: parent
                size: 20
                color: Theme.colors.onSurfaceVariant
                text: DebtStyle.clockGlyph
            }
        }
    }

    Column {
        id: texts
        anchors.left: leading.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 10
        spacing: 2
        KText {
            objectName: "activityDescription"
            width: parent.width
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurface
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            text: tile.description
            Accessible.ignored: true
        }
        KText {
            objectName: "activityMeta"
            visible: !tile.business
            width: parent.width
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            maximumLineCount: 1
            elide: Text.ElideRight
            text: tile.meta
            Accessible.ignored: true
        }
        BadgedNameText {
            objectName: "activityMetaBadged"
            visible: tile.business
            width: parent.width
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            sentence: tile.meta
            name: tile.metaName
            isBusiness: tile.business
            Accessible.ignored: true
        }
    }

    Item {
        objectName: "globalActivityListItem"
        anchors.fill: parent
        visible: tile.listed
        Accessible.ignored: !tile.listed
        Accessible.role: Accessible.ListItem
        Accessible.name: tile.accessibleName
    }
}
