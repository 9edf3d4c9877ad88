import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// The push message as a banner card: the category's badge, the title on one line, at most two lines of body,
// and a compact close button. The whole card is one button for assistive technologies.
T.AbstractButton {
    id: card
    property string title: ""
    property string body: ""
    property string glyph: ""
    property string tone: "primary"
    property string closeLabel: ""
    property string closeGlyph: ""
    property string accessibleName: ""
    signal closed()

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitHeight: 8 + Math.max(40, texts.implicitHeight) + 24
    Accessible.role: Accessible.Button
    Accessible.name: card.accessibleName
    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()
    Keys.onEscapePressed: card.closed()

    background: Item {
        Rectangle {
            visible: !Theme.isDark
            x: 12
            y: 8 + 2
            width: parent.width - 24
            height: parent.height - 8
            radius: 16
            color: Qt.rgba(0, 0, 0, 0.10)
        }
        Rectangle {
            x: 12
            y: 8
            width: parent.width - 24
            height: parent.height - 8
            radius: 16
            color: Theme.colors.surfaceContainerHigh
            border.width: 1
            border.color: Theme.colors.outlineVariant
            StateLayer {
                radius: 16
                color: Theme.colors.onSurface
                tone: StateLayer.Subtle
                pressed: card.down
                hovered: card.hovered
            }
            FocusRing {
                shown: card.visualFocus
                baseRadius: 16
            }
        }
    }

    CategoryIcon {
        id: badge
        x: card.LayoutMirroring.enabled ? card.width - 12 - 12 - width : 12 + 12
        y: 8 + 12
        size: 40
        glyph: card.glyph
        tone: card.tone
    }
    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: parent.right
        // Anchors follow the mirroring themselves: the badge's side first, the close button's after.
        anchors.leftMargin: 12 + 12 + 40 + 12
        anchors.rightMargin: 12 + 4 + 40
        y: 8 + 12
        spacing: 2
        KText {
            objectName: "pushBannerTitle"
            width: parent.width
            style: Theme.text.titleSmall
            color: Theme.colors.onSurface
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            text: card.title
            Accessible.ignored: true
        }
        KText {
            objectName: "pushBannerBody"
            visible: card.body.length > 0
            width: parent.width
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            textFormat: Text.PlainText
            text: card.body
            Accessible.ignored: true
        }
    }
    BarButton {
        objectName: "pushBannerClose"
        x: card.LayoutMirroring.enabled ? 12 + 4 : card.width - width - 12 - 4
        y: 8 + 8
        text: card.closeLabel
        glyph: card.closeGlyph
        onClicked: card.closed()
    }
}
