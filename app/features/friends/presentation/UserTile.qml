import QtQuick
import Kivora.Friends
import Kivora.L10n
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// The standard row of a person: the avatar (44), the name with the business mark, "@username" left to right,
// the subtitle, the deletion notice, then the slot under the texts; the trailing control at the end, or under
// the texts on a narrow row when it may move (`stackTrailing`, no `below`). The whole row is one tap target when
// `tappable`; a selected row is tinted with the primary container at half opacity. Heights are bindings.
Item {
    id: tile
    objectName: "userTile"

    property double userId: 0
    property string name: ""
    property string username: ""
    property string avatarUrl: ""
    property bool isBusiness: false
    property bool isDeleted: false
    property int deletionDaysLeft: -1
    property string subtitle: ""
    property Component trailing: null
    property Component below: null
    // False: the view below stays made but takes no room, so a reused list row that has none keeps it for the next.
    property bool belowShown: true
    property bool heroAvatar: false
    property bool stackTrailing: false
    property bool selected: false
    property bool tappable: false
    property real textScale: 1.0
    signal tapped()

    readonly property bool hasBelow: below !== null && belowShown
    readonly property bool trailingBelow: PeopleRules.trailingBelow(width, textScale, stackTrailing, trailing !== null,
                                                                    hasBelow)
    readonly property Component slot: trailingBelow ? trailing : below
    readonly property bool slotShown: slotLoader.active && (trailingBelow || belowShown)
    // From the texts themselves, never from `visible`: a pooled row is hidden, which must not change its height.
    readonly property bool hasUsername: username.length > 0
    readonly property bool hasSubtitle: subtitle.length > 0
    readonly property real textsHeight: nameProbe.implicitHeight
                                        + (hasUsername ? smallProbe.implicitHeight : 0)
                                        + (hasSubtitle ? smallProbe.implicitHeight : 0)
                                        + (notice.shown ? smallProbe.implicitHeight : 0)
                                        + (slotShown ? 6 + slotLoader.height : 0)
    readonly property real contentHeight: Math.max(44, textsHeight, endLoader.active ? endLoader.height : 0)
    readonly property bool topAligned: slotShown

    implicitWidth: 320
    implicitHeight: contentHeight + 20
    // One list item for screen readers, read as the row's texts; its controls stay reachable inside it.
    Accessible.role: Accessible.ListItem
    Accessible.name: PeopleRules.rowName(tile.name, tile.username, tile.subtitle, notice.noticeText)
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: tile.selected ? Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                       Theme.colors.primaryContainer.b, 0.5) : "transparent"
    }
    Tappable {
        objectName: "userTileTap"
        anchors.fill: parent
        enabled: tile.tappable
        focusPolicy: tile.tappable ? Qt.StrongFocus : Qt.NoFocus
        text: tile.name
        onClicked: tile.tapped()
    }

    UserAvatar {
        id: avatar
        objectName: "userTileAvatar"
        anchors.left: parent.left
        anchors.leftMargin: 16
        y: tile.topAligned ? 10 : (tile.height - height) / 2
        size: 44
        name: tile.name
        avatarUrl: tile.avatarUrl
        isBusiness: tile.isBusiness
        heroTag: tile.heroAvatar ? PeopleRules.avatarHero(tile.userId) : ""
    }

    Item {
        id: texts
        anchors.left: avatar.right
        anchors.leftMargin: 12
        y: tile.topAligned ? 10 : (tile.height - tile.textsHeight) / 2
        width: Math.max(0, tile.width - 16 - 44 - 12 - 16 - (endLoader.active ? endLoader.width + 12 : 0))
        height: tile.textsHeight

        // Line heights measured apart from the texts (one line each): a positioner measures only visible children,
        // and a text's height read before its width is known would lay the row out while it is being sized.
        KText {
            id: nameProbe
            visible: false
            style: Theme.text.titleMedium
            text: "X"
        }
        KText {
            id: smallProbe
            visible: false
            style: Theme.text.bodySmall
            text: "X"
        }
        UserName {
            id: nameView
            objectName: "userTileName"
            width: parent.width
            name: tile.name
            business: tile.isBusiness
            style: Theme.text.titleMedium
        }
        KText {
            id: handle
            objectName: "userTileUsername"
            y: nameProbe.implicitHeight
            width: parent.width
            visible: tile.hasUsername
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            maximumLineCount: 1
            elide: Text.ElideRight
            // Always left to right, also inside right-to-left rows.
            text: "\u2066@" + tile.username + "\u2069"
        }
        KText {
            id: sub
            objectName: "userTileSubtitle"
            y: handle.y + (tile.hasUsername ? smallProbe.implicitHeight : 0)
            width: parent.width
            visible: tile.hasSubtitle
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            maximumLineCount: 1
            elide: Text.ElideRight
            text: tile.subtitle
        }
        DeletionNotice {
            id: notice
            y: sub.y + (tile.hasSubtitle ? smallProbe.implicitHeight : 0)
            width: parent.width
            isDeleted: tile.isDeleted
            deletionDaysLeft: tile.deletionDaysLeft
        }
        Loader {
            id: slotLoader
            objectName: "userTileBelow"
            anchors.left: parent.left
            y: notice.y + (notice.shown ? smallProbe.implicitHeight : 0) + 6
            active: tile.slot !== null
            visible: tile.slotShown || !active
            sourceComponent: tile.slot
            // A stacked control keeps its own width; a view below takes the column's. The height follows the view.
            width: tile.trailingBelow ? Math.min(parent.width, implicitWidth) : parent.width
        }
    }

    Loader {
        id: endLoader
        objectName: "userTileTrailing"
        active: tile.trailing !== null && !tile.trailingBelow
        sourceComponent: tile.trailing
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: tile.topAligned ? 10 : (tile.height - height) / 2
    }
}
