pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// One event: its day heading when it starts a day, the rail (a dot, and a line down unless it ends its day), the
// actor's avatar or the system circle, the description, and the meta line whose time flips to the full time on a
// tap; a row about an entry or a change request leads there.
Item {
    id: tile
    required property HistoryViewModel history
    required property string heading
    required property bool firstHeading
    required property bool lastOfDay
    required property string actorName
    required property string avatarUrl
    required property bool system
    required property string description
    required property string ago
    required property string fullTime
    required property string via
    required property string tap
    required property string target
    required property string accessibleName
    // Lives with the row on screen: a row built anew or reused for another event starts with it off.
    property bool fullTimeShown: false
    // A row kept for reuse is out of the scene until the view gives it its next row.
    ListView.onPooled: visible = false
    ListView.onReused: {
        fullTimeShown = false
        visible = true
    }
    readonly property string timeText: fullTimeShown ? fullTime : ago

    objectName: "activityRow"
    // Out of the list's view the row's accessible parts are transparent (WidgetRules.rowInView); its parent is the
    // view's content item, which stands at minus the view's offset.
    readonly property bool inView: ListView.view === null || parent === null
                                   || WidgetRules.rowInView(y, height, -parent.y, ListView.view.height)
    // A row of the debt page's list, in the page's column (720 at most, 16 from the edges, centred).
    width: ListView.view !== null ? Math.min(ListView.view.width - 32, 720) : 0
    x: ListView.view !== null ? (ListView.view.width - width) / 2 : 0
    // By its text, not its visibility: a hidden page or list row would feed its height back into itself. The
    // heading's own height stays its text's: a height set on a text that a reused row gives a new heading
    // lays it out again inside that very binding.
    readonly property real headingHeight: heading.length > 0 ? headingText.implicitHeight : 0
    implicitHeight: headingHeight + body.height

    KText {
        id: headingText
        objectName: "historyDay"
        visible: tile.heading.length > 0
        width: tile.width
        topPadding: tile.firstHeading ? 0 : 16
        bottomPadding: 8
        style: Theme.text.titleSmall
        color: Theme.colors.onSurfaceVariant
        text: tile.heading
        Accessible.role: Accessible.Heading
        Accessible.name: tile.heading
        opacity: tile.inView ? 1 : 0
    }

    Item {
        id: body
        Accessible.role: Accessible.ListItem
        Accessible.name: tile.accessibleName
        opacity: tile.inView ? 1 : 0
        y: tile.headingHeight
        width: tile.width
        height: Math.max(content.implicitHeight, 36) + 12

        Tappable {
            objectName: "activityTap"
            anchors.fill: parent
            enabled: tile.tap.length > 0
            layerShown: tile.tap.length > 0
            Accessible.name: tile.description
            // Without a target the row is only read, as its list item.
            Accessible.ignored: !enabled
            onClicked: tile.history.open(tile.tap, tile.target)
        }
        Rectangle {
            objectName: "activityDot"
            // The rail stands at the start edge: explicit places are not mirrored.
            x: tile.LayoutMirroring.enabled ? body.width - 12 : 2
            y: 8
            width: 10
            height: 10
            radius: 5
            color: Theme.colors.primary
        }
        Rectangle {
            objectName: "activityLine"
            visible: !tile.lastOfDay
            x: tile.LayoutMirroring.enabled ? body.width - 8 : 6
            y: 18
            width: 2
            height: body.height - 18
            color: Theme.kColors.cardBorder
        }
        Row {
            id: content
            x: tile.LayoutMirroring.enabled ? 0 : 22
            width: parent.width - 22
            spacing: 10
            AppAvatar {
                visible: !tile.system
                size: 28
                name: tile.actorName
                imageUrl: tile.avatarUrl
            }
            Rectangle {
                visible: tile.system
                width: 28
                height: 28
                radius: 14
                color: Theme.colors.surfaceContainerHigh
                KIcon {
                    anchors.centerIn: parent
                    size: 16
                    color: Theme.colors.onSurfaceVariant
                    text: Theme.glyph(Icon.Cog)
                }
            }
            Column {
                width: content.width - 28 - 10 - (chevron.visible ? chevron.width + 10 : 0)
                spacing: 2
                KText {
                    objectName: "activityDescription"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: tile.description
                }
                KText {
                    id: timeLine
                    objectName: "activityTime"
                    width: parent.width
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                    text: tile.via.length > 0 ? tile.timeText + L10n.format.separator + tile.via : tile.timeText
                    Tappable {
                        objectName: "activityTimeTap"
                        anchors.fill: parent
                        layerShown: false
                        Accessible.name: timeLine.text
                        onClicked: tile.fullTimeShown = !tile.fullTimeShown
                    }
                }
            }
            KIcon {
                id: chevron
                visible: tile.tap.length > 0
                size: 18
                color: Theme.colors.onSurfaceVariant
                text: tile.LayoutMirroring.enabled ? Theme.glyph(Icon.ChevronLeft) : Theme.glyph(Icon.ChevronRight)
            }
        }
    }
}
