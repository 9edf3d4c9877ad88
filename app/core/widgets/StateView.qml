import QtQuick
import Kivora.Theme
import Kivora.Widgets

// The layout that the failed-load and empty views share: a badge, the title and the message centred one under
// another in a column at most 360 wide, centred in the space given and scrolling when it is too low, with an
// optional secondary button 24 below.
CenteredScroll {
    id: root
    property string glyph: ""
    property real badgeSize: 80
    property color iconColor: Theme.colors.primary
    property color badgeBackground: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                            Theme.colors.primaryContainer.b, 0.7)
    property string title: ""
    property string message: ""
    property string actionLabel: ""
    property string actionGlyph: ""
    property var action: null
    // The action is under way: its button shows the spinner and ignores presses.
    property bool actionBusy: false
    readonly property bool hasAction: actionLabel.length > 0 && typeof action === "function"

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(360, root.width - 48)
        topPadding: 24
        bottomPadding: 24

        IconBadge {
            objectName: "stateIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            size: root.badgeSize
            glyph: root.glyph
            iconColor: root.iconColor
            background: root.badgeBackground
        }
        Item { width: 1; height: 24 }
        KText {
            objectName: "stateTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            style: Theme.text.titleLarge
            color: Theme.colors.onSurface
            text: root.title
        }
        Item { width: 1; height: 8 }
        KText {
            objectName: "stateMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            text: root.message
        }
        Item { width: 1; height: 24; visible: root.hasAction }
        AppButton {
            objectName: "stateAction"
            visible: root.hasAction
            label: root.actionLabel
            glyph: root.actionGlyph
            variant: AppButton.Secondary
            busy: root.actionBusy
            handler: root.hasAction ? () => root.action() : null
        }
    }
}
