import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// A selectable card row, at least 60 high: the optional leading part (`icon`, an icon-font symbol, or any
// `leading` component) 12 before the title and its second line, and the check circle at the end, filled when
// selected. A tap plays the selection click and runs `handler`, also when already selected. An 8 px gap follows
// it. A radio button to the keyboard and screen readers: Tab reaches it, Space or Enter picks it, the up and down
// arrows move to its neighbours. The radio template gives it that role (Qt 6.4 takes a template's own role over
// Accessible.role).
T.RadioButton {
    id: tile
    property string title: ""
    property string subtitle: ""
    property string glyph: ""
    property Component leading: null
    property bool selected: false
    property var handler: null

    width: parent ? parent.width : 320
    implicitHeight: card.height + 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    // Picked only by the handler's `selected`: a tap toggles nothing itself.
    checkable: false
    autoExclusive: false
    checked: selected
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.onPressAction: tile.activate()
    onClicked: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    Keys.onUpPressed: tile.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onDownPressed: tile.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)

    function activate() {
        Haptics.selection()
        const run = handler
        if (typeof run === "function") run()
    }
    function tinted(c: color, a: real): color { return Qt.rgba(c.r, c.g, c.b, a) }

    Rectangle {
        id: card
        objectName: "choiceCard"
        width: parent.width
        height: Math.max(60, texts.implicitHeight + 24)
        radius: 16
        color: tile.selected ? tile.tinted(Theme.colors.primaryContainer, 0.6) : Theme.kColors.card
        // The keyboard's place shows as a thicker primary outline.
        border.color: tile.selected || tile.visualFocus ? Theme.colors.primary : Theme.kColors.cardBorder
        border.width: tile.visualFocus ? 2.5 : tile.selected ? 1.6 : 1
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }

        StateLayer {
            radius: card.radius
            color: Theme.colors.onSurface
            tone: StateLayer.Subtle
            pressed: tile.down
            hovered: tile.hovered
        }
        Item {
            id: lead
            readonly property bool active: tile.leading !== null || tile.glyph.length > 0
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: active ? Math.max(glyphLead.visible ? 24 : 0, leadLoader.width) : 0
            height: Math.max(glyphLead.visible ? 24 : 0, leadLoader.height)
            KIcon {
                id: glyphLead
                visible: tile.leading === null && tile.glyph.length > 0
                anchors.centerIn: parent
                size: 24
                color: Theme.colors.primary
                text: tile.glyph
            }
            Loader {
                id: leadLoader
                anchors.centerIn: parent
                sourceComponent: tile.leading
            }
        }
        Column {
            id: texts
            anchors.left: lead.active ? lead.right : parent.left
            anchors.leftMargin: lead.active ? 12 : 16
            anchors.right: check.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            KText {
                objectName: "choiceTitle"
                width: parent.width
                style: Theme.text.titleMedium
                color: Theme.colors.onSurface
                wrapMode: Text.Wrap
                text: tile.title
            }
            KText {
                objectName: "choiceSubtitle"
                visible: tile.subtitle.length > 0
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                text: tile.subtitle
            }
        }
        // Filled and primary when chosen, an outlined circle otherwise; the two cross-fade.
        Item {
            id: check
            width: 24; height: 24
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            KIcon {
                anchors.centerIn: parent
                color: tile.tinted(Theme.colors.outline, 0.5)
                opacity: tile.selected ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
                text: Theme.glyph(Icon.CheckboxBlankCircleOutline)
            }
            KIcon {
                objectName: "choiceCheck"
                anchors.centerIn: parent
                color: Theme.colors.primary
                opacity: tile.selected ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
                text: Theme.glyph(Icon.CheckCircle)
            }
        }
    }
}
