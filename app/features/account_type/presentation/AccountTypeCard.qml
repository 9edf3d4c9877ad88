import QtQuick
import QtQuick.Templates as T
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// One type's card: the type's icon in a tinted square, its name in bold over the hint, and at the end a forward
// arrow that follows the text direction, or a ring while this type is being saved. Without a handler it ignores
// taps (while any save runs).
T.AbstractButton {
    id: card
    property string glyph: ""
    property string title: ""
    property string hint: ""
    property bool busy: false
    property var handler: null
    readonly property bool hasAction: typeof handler === "function"

    width: parent ? parent.width : 320
    implicitHeight: Math.max(76, texts.implicitHeight + 32)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: hasAction
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: hint
    Accessible.onPressAction: card.activate()
    onClicked: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    function activate(): void {
        const run = card.handler;
        if (typeof run === "function") run();
    }

    background: Rectangle {
        radius: 16
        color: Theme.kColors.card
        border.color: card.visualFocus || card.busy ? Theme.colors.primary : Theme.kColors.cardBorder
        border.width: card.visualFocus ? 2.5 : card.busy ? 1.6 : 1
        StateLayer {
            radius: 16
            color: Theme.colors.onSurface
            tone: StateLayer.Subtle
            active: card.hasAction
            pressed: card.down
            hovered: card.hovered
        }
    }

    Item {
        anchors.fill: parent
        LayoutMirroring.enabled: L10n.rightToLeft
        LayoutMirroring.childrenInherit: true

        Rectangle {
            id: tile
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 12
            color: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                           Theme.colors.primaryContainer.b, 0.6)
            KIcon {
                anchors.centerIn: parent
                size: 24
                color: Theme.colors.primary
                text: card.glyph
            }
        }
        Column {
            id: texts
            anchors.left: tile.right
            anchors.leftMargin: 14
            anchors.right: end.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KText {
                objectName: "accountTypeCardTitle"
                width: parent.width
                style: Theme.text.titleMedium
                weight: Font.Bold
                color: Theme.colors.onSurface
                wrapMode: Text.Wrap
                text: card.title
            }
            KText {
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                text: card.hint
            }
        }
        Item {
            id: end
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            KIcon {
                objectName: "accountTypeCardArrow"
                visible: !card.busy
                anchors.centerIn: parent
                size: 22
                color: Theme.colors.onSurfaceVariant
                text: L10n.rightToLeft ? Theme.glyph(Icon.ChevronLeft) : Theme.glyph(Icon.ChevronRight)
            }
            Spinner {
                objectName: "accountTypeCardRing"
                visible: card.busy
                anchors.fill: parent
                color: Theme.colors.primary
            }
        }
    }
}
