import QtQuick
import QtQuick.Templates as T
import Kivora.Notifications
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// One notification: the tint while unread, the category badge or the actor's avatar with its category badge,
// the title (bold while unread), up to four lines of body, the time, and the unread dot. One button for screen
// readers; the texts inside are not read separately.
T.AbstractButton {
    id: tile
    property notificationRow row
    readonly property bool unread: tile.row.unread
    signal opened()

    implicitHeight: Math.max(44, texts.implicitHeight) + 24
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: tile.row.accessibleName
    Accessible.onPressAction: tile.opened()
    onClicked: tile.opened()
    Keys.onReturnPressed: tile.opened()
    Keys.onEnterPressed: tile.opened()

    background: Rectangle {
        radius: 12
        color: tile.unread ? Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                     Theme.colors.primaryContainer.b, Theme.colors.dark ? 0.22 : 0.32)
                           : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
        StateLayer {
            color: Theme.colors.onSurface
            tone: StateLayer.Subtle
            pressed: tile.down
            hovered: tile.hovered
        }
        FocusRing {
            shown: tile.visualFocus
            baseRadius: 12
        }
    }

    Item {
        id: leading
        objectName: "notificationLeading"
        x: tile.LayoutMirroring.enabled ? tile.width - width - 12 : 12
        y: 12
        width: 44
        height: 44
        CategoryIcon {
            objectName: "notificationCategoryIcon"
            visible: !tile.row.showsAvatar
            size: 44
            glyph: tile.row.glyph
            tone: tile.row.tone
        }
        UserAvatar {
            objectName: "notificationAvatar"
            visible: tile.row.showsAvatar
            size: 44
            name: tile.row.actorName
            avatarUrl: tile.row.avatarUrl
            isBusiness: tile.row.actorBusiness
            badgeAtStart: true
        }
        Rectangle {
            objectName: "notificationCategoryBadge"
            visible: tile.row.showsAvatar
            width: 22
            height: 22
            radius: 11
            x: tile.LayoutMirroring.enabled ? -3 : parent.width - width + 3
            y: parent.height - height + 3
            color: Theme.colors.surface
            CategoryIcon {
                anchors.centerIn: parent
                size: 18
                glyph: tile.row.glyph
                tone: tile.row.tone
            }
        }
    }

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12 + 44 + 12
        anchors.rightMargin: 12 + 10 + 12
        y: 12
        spacing: 2
        KText {
            objectName: "notificationTitle"
            width: parent.width
            style: Theme.text.titleSmall
            weight: tile.unread ? Font.Bold : Font.Normal
            color: Theme.colors.onSurface
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            text: tile.row.title
            Accessible.ignored: true
        }
        KText {
            objectName: "notificationBody"
            visible: text.length > 0
            width: parent.width
            style: Theme.text.bodyMedium
            color: tile.unread ? Theme.colors.onSurface : Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 4
            textFormat: Text.PlainText
            text: tile.row.body
            Accessible.ignored: true
        }
        KText {
            objectName: "notificationTime"
            width: parent.width
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            text: tile.row.time
            Accessible.ignored: true
        }
    }

    Rectangle {
        objectName: "notificationDot"
        visible: tile.unread
        width: 10
        height: 10
        radius: 5
        x: tile.LayoutMirroring.enabled ? 12 : tile.width - width - 12
        y: 18
        color: Theme.colors.primary
    }
}
