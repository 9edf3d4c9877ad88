import QtQuick
import QtQuick.Templates as T
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// One question: the question icon and the question; a press (Enter or Space too) shows or hides the answer.
Rectangle {
    id: card
    property string question: ""
    property string answer: ""
    property bool expanded: false
    implicitHeight: column.implicitHeight
    height: implicitHeight
    radius: Theme.components.card.radius
    color: Theme.components.card.color
    border.width: Theme.components.card.borderWidth
    border.color: Theme.components.card.borderColor
    clip: true

    Column {
        id: column
        width: parent.width
        T.AbstractButton {
            id: head
            objectName: "helpCardHead"
            width: parent.width
            implicitHeight: Math.max(56, title.implicitHeight + 24)
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: card.question
            Accessible.description: card.expanded ? L10n.stock.expandedHint : L10n.stock.collapsedHint
            Accessible.onPressAction: card.expanded = !card.expanded
            onClicked: card.expanded = !card.expanded
            Keys.onReturnPressed: card.expanded = !card.expanded
            Keys.onEnterPressed: card.expanded = !card.expanded
            background: Item {
                StateLayer {
                    color: Theme.colors.onSurface
                    tone: StateLayer.Subtle
                    pressed: head.down
                    hovered: head.hovered
                }
                FocusRing { shown: head.visualFocus; baseRadius: card.radius }
            }
            Item {
                anchors.fill: parent
                z: 1
                KIcon {
                    id: icon
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    size: 22
                    color: Theme.colors.primary
                    text: Theme.glyph(Icon.HelpCircle)
                }
                KText {
                    id: title
                    anchors.left: icon.right
                    anchors.leftMargin: 12
                    anchors.right: chevron.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    style: Theme.text.titleSmall
                    wrapMode: Text.Wrap
                    text: card.question
                }
                KIcon {
                    id: chevron
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    color: Theme.colors.onSurfaceVariant
                    text: card.expanded ? Theme.glyph(Icon.ChevronUp) : Theme.glyph(Icon.ChevronDown)
                }
            }
        }
        KText {
            objectName: "helpCardAnswer"
            visible: card.expanded
            x: 16
            width: parent.width - 32
            bottomPadding: 16
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            text: card.answer
        }
    }
}
