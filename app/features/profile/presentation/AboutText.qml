pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// The about description: headings and paragraphs centred, quotes on a tinted rounded box. Each block's markup is
// made by the model from escaped runs only (bold, line breaks, links as "#<index>"), never from the server's text
// as it came; a link goes back to the model, which opens only web pages.
Column {
    id: root
    property AboutScreenModel model: null
    width: parent ? parent.width : 320
    spacing: 12

    Repeater {
        model: root.model !== null ? root.model.blocks : []
        delegate: Item {
            id: block
            required property aboutTextBlock modelData
            required property int index
            readonly property bool quote: block.modelData.kind === AboutBlockKind.Quote
            width: root.width
            height: body.implicitHeight + (block.quote ? 24 : 0)

            Rectangle {
                visible: block.quote
                anchors.fill: parent
                radius: 12
                color: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                               Theme.colors.primaryContainer.b, 0.45)
            }
            Text {
                id: body
                objectName: "aboutBlock" + block.index
                x: block.quote ? 12 : 0
                y: block.quote ? 12 : 0
                width: parent.width - (block.quote ? 24 : 0)
                // Markup our own writer made from escaped runs.
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                horizontalAlignment: block.quote ? Text.AlignLeft : Text.AlignHCenter
                readonly property textStyle style: block.modelData.kind !== AboutBlockKind.Heading ? Theme.text.bodyLarge
                                                 : block.modelData.level === 1 ? Theme.text.titleLarge
                                                 : block.modelData.level === 2 ? Theme.text.titleMedium
                                                 : Theme.text.titleSmall
                font: WidgetRules.font(body.style.size, block.modelData.kind === AboutBlockKind.Heading ? Font.Bold : body.style.weight)
                color: Theme.colors.onSurface
                linkColor: Theme.colors.primary
                text: block.modelData.markup
                onLinkActivated: (link) => root.model.openLink(link)
                HoverHandler {
                    cursorShape: body.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
        }
    }
}
