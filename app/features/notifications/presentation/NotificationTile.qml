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

    // The tint is set, not bound, so that only a notification turning read (or unread) fades: a tile the list
    // hands another notification as it scrolls takes that one's tint at once.
    readonly property color unreadTint: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                                 Theme.colors.primaryContainer.b, Theme.colors.dark ? 0.22 : 0.32)
    property color tint: "transparent"
    property bool fadeTint: false
    property string tintedFor: ""
    function retint() {
        tile.fadeTint = tile.tintedFor === tile.row.notificationId
        tile.tint = tile.row.unread ? tile.unreadTint : Qt.rgba(0, 0, 0, 0)
        tile.tintedFor = tile.row.notificationId
    }
    onRowChanged: tile.retint()
    onUnreadTintChanged: tile.retint()
    Component.onCompleted: tile.retint()

    background: Rectangle {
        radius: 12
        color: tile.tint
        Behavior on color {
            enabled: tile.fadeTint
            ColorAnimation { duration: 200 }
        }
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
        // One disc with its ring in the surface colour, standing out 3 px beyond the avatar.
        CategoryIcon {
            objectName: "notificationCategoryBadge"
            visible: tile.row.showsAvatar
            size: 22
            glyphSize: 12
            border.width: 2
            border.color: Theme.colors.surface
            x: tile.LayoutMirroring.enabled ? -3 : parent.width - width + 3
            y: parent.height - height + 3
            glyph: tile.row.glyph
            tone: tile.row.tone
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
