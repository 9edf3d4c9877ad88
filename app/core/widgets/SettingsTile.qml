import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// A settings row: the symbol in a 36 px tinted square, the title with its optional second line, and the end part:
// `trailing` when given; else the `value` (at most 140 wide, or 40 % of a wider row) and, with a `handler`, a forward chevron that mirrors
// right to left; with neither, no end part. A tap runs the handler (no haptic); without one the row is not a
// control: screen readers hear its text instead (Qt 6.4 announces any button as a button, whatever its role says).
// `destructive` colours it as an error.
T.AbstractButton {
    id: tile
    property string glyph: ""
    property string title: ""
    property string subtitle: ""
    property string value: ""
    property Component trailing: null
    // The item made from `trailing`, for a tile to bind (its own ids cannot be reached from inside the component).
    readonly property Item trailingItem: trailingLoader.item as Item
    property var handler: null
    property bool destructive: false

    readonly property bool hasAction: typeof handler === "function"
    readonly property string endPart: trailing !== null ? "trailing"
                                      : value.length > 0 || hasAction ? "value" : "none"

    width: parent ? parent.width : 320
    implicitHeight: Math.max(Theme.components.listTile.minHeight, texts.implicitHeight + 24)
    enabled: true
    focusPolicy: hasAction ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: hasAction
    Accessible.role: Accessible.Button
    Accessible.ignored: !hasAction
    Accessible.name: title
    Accessible.description: value.length > 0 ? value : subtitle
    Accessible.onPressAction: tile.activate()
    onClicked: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    function activate() {
        const run = handler
        if (typeof run === "function") run()
    }

    background: Item {
        StateLayer {
            color: Theme.colors.onSurface
            tone: StateLayer.Subtle
            active: tile.hasAction
            pressed: tile.down
            hovered: tile.hovered
        }
        Rectangle {
            visible: tile.visualFocus
            anchors.fill: parent
            anchors.margins: 2
            radius: 8
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.primary
        }
    }

    Item {
        objectName: "settingsTileText"
        anchors.fill: parent
        visible: !tile.hasAction
        Accessible.ignored: tile.hasAction
        Accessible.role: Accessible.StaticText
        Accessible.name: tile.title
        Accessible.description: tile.value.length > 0 ? tile.value : tile.subtitle
    }

    Item {
        anchors.fill: parent
        z: 1
        Rectangle {
            id: square
            objectName: "settingsTileIcon"
            width: 36; height: 36
            radius: 10
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            color: tile.destructive ? Theme.kColors.negativeContainer
                                    : Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                              Theme.colors.primaryContainer.b, 0.6)
            KIcon {
                anchors.centerIn: parent
                size: 20
                color: tile.destructive ? Theme.colors.error : Theme.colors.primary
                text: tile.glyph
            }
        }
        Column {
            id: texts
            anchors.left: square.right
            anchors.leftMargin: 12
            anchors.right: end.left
            anchors.rightMargin: end.width > 0 ? 12 : 0
            anchors.verticalCenter: parent.verticalCenter
            KText {
                objectName: "settingsTileTitle"
                width: parent.width
                style: Theme.text.bodyLarge
                color: tile.destructive ? Theme.colors.error : Theme.colors.onSurface
                wrapMode: Text.Wrap
                text: tile.title
                Accessible.ignored: true
            }
            KText {
                objectName: "settingsTileSubtitle"
                visible: tile.subtitle.length > 0
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                text: tile.subtitle
                Accessible.ignored: true
            }
        }
        Item {
            id: end
            objectName: "settingsTileEnd"
            anchors.right: parent.right
            anchors.rightMargin: tile.endPart === "none" ? 0 : 16
            anchors.verticalCenter: parent.verticalCenter
            width: tile.endPart === "trailing" ? trailingLoader.width
                   : tile.endPart === "value" ? valueRow.width : 0
            height: Math.max(trailingLoader.height, valueRow.height)
            Loader {
                id: trailingLoader
                objectName: "settingsTileTrailing"
                active: tile.endPart === "trailing"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: tile.trailing
            }
            Row {
                id: valueRow
                visible: tile.endPart === "value"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: valueText.visible && chevron.visible ? 4 : 0
                KText {
                    id: valueText
                    objectName: "settingsTileValue"
                    visible: tile.value.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    // 140 on a narrow row; a wide one lends the value up to 40 % of itself before cutting it.
                    width: Math.min(implicitWidth, Math.max(140, tile.width * 0.4))
                    style: Theme.text.bodyMedium
                    color: Theme.colors.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: tile.value
                    Accessible.ignored: true
                }
                KIcon {
                    id: chevron
                    objectName: "settingsTileChevron"
                    visible: tile.hasAction
                    anchors.verticalCenter: parent.verticalCenter
                    size: 18
                    color: Theme.colors.onSurfaceVariant
                    text: LayoutMirroring.enabled ? Theme.glyph(Icon.ChevronLeft) : Theme.glyph(Icon.ChevronRight)
                }
            }
        }
    }
}
