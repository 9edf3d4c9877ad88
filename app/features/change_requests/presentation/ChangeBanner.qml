import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A waiting change request on a debt (full) or an entry (compact): its icon, two lines of at most two lines each,
// and the one button. A tap anywhere opens the request; whose turn it is picks the colours.
Tappable {
    id: banner
    objectName: "changeBanner"
    property string glyph: ""
    property string first: ""
    property string second: ""
    // "none", "cancel" or "review".
    property string button: "none"
    property string buttonLabel: ""
    property bool theirTurn: false
    property bool compact: false
    signal openRequested()
    signal cancelRequested()

    readonly property real pad: compact ? 10 : 14
    readonly property color foreground: theirTurn ? Theme.kColors.onWarningContainer
                                                  : Theme.colors.onSurface
    readonly property color iconColor: theirTurn ? Theme.kColors.onWarningContainer : Theme.colors.onSurfaceVariant
    readonly property color fill: {
        if (!theirTurn) return Theme.colors.surfaceContainerHigh
        const c = Theme.kColors.warningContainer
        return Qt.rgba(c.r, c.g, c.b, Theme.isDark ? 0.5 : 0.8)
    }

    implicitWidth: 320
    implicitHeight: Math.max(texts.implicitHeight, action.visible ? action.implicitHeight : 0) + 2 * pad
    radius: compact ? 12 : 16
    text: first + ", " + second
    onClicked: banner.openRequested()
    background: Rectangle {
        radius: banner.radius
        color: banner.fill
    }
    // A template has no content item to defer: the ids inside make it immediate, as wanted.
    contentItem: Item {  // qmllint disable deferred-property-id
        KIcon {
            id: symbol
            anchors.left: parent.left
            anchors.leftMargin: banner.pad
            anchors.verticalCenter: parent.verticalCenter
            size: banner.compact ? 18 : 24
            color: banner.iconColor
            text: banner.glyph
        }
        Column {
            id: texts
            anchors.left: symbol.right
            anchors.leftMargin: banner.compact ? 8 : 12
            anchors.right: action.visible ? action.left : parent.right
            anchors.rightMargin: banner.pad
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KText {
                objectName: "changeBannerFirst"
                width: parent.width
                text: banner.first
                style: banner.compact ? Theme.text.labelLarge : Theme.text.titleSmall
                font.bold: true
                color: banner.foreground
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            KText {
                objectName: "changeBannerSecond"
                width: parent.width
                text: banner.second
                style: Theme.text.bodySmall
                color: banner.theirTurn ? banner.foreground : Theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        AppButton {
            id: action
            objectName: banner.button === "cancel" ? "changeBannerCancel" : "changeBannerReview"
            visible: banner.button !== "none"
            anchors.right: parent.right
            anchors.rightMargin: banner.pad
            anchors.verticalCenter: parent.verticalCenter
            expand: false
            compact: true
            variant: banner.button === "cancel" ? AppButton.Text : AppButton.Primary
            label: banner.buttonLabel
            handler: () => banner.button === "cancel" ? banner.cancelRequested() : banner.openRequested()
        }
    }
}
