import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// A selectable filter chip: a stadium at least 48 high, filled in the primary colour when selected and in the
// card colour with its border otherwise (the change takes a fixed 200 ms). `handler` runs on a tap; without one
// the pill shows no touch feedback, does nothing and is read as its text (Qt 6.4 announces any button as a button,
// whatever its role says).
T.AbstractButton {
    id: pill
    property string label: ""
    property bool selected: false
    property var handler: null
    property string glyph: ""
    property color iconColor: Theme.colors.onSurfaceVariant

    readonly property bool hasAction: typeof handler === "function"
    readonly property color foreground: selected ? Theme.colors.onPrimary : Theme.colors.onSurface

    focusPolicy: hasAction ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: hasAction
    implicitWidth: row.implicitWidth + 32
    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.ignored: !hasAction
    Accessible.name: label
    Accessible.checkable: true
    // The button's own state (not checkable, so a tap never flips it): Qt Quick's button writes it over
    // `Accessible.checked` as accessibility starts.
    checked: selected
    Accessible.onPressAction: pill.activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    onClicked: activate()

    function activate() {
        const run = handler
        if (typeof run === "function") run()
    }

    Item {
        objectName: "choicePillText"
        anchors.fill: parent
        visible: !pill.hasAction
        Accessible.ignored: pill.hasAction
        Accessible.role: Accessible.StaticText
        Accessible.name: pill.label
        Accessible.checkable: true
        Accessible.checked: pill.selected
    }

    background: Rectangle {
        objectName: "choicePillBody"
        radius: height / 2
        color: pill.selected ? Theme.colors.primary : Theme.kColors.card
        border.width: 1
        border.color: pill.selected ? Theme.colors.primary : Theme.kColors.cardBorder
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }
        StateLayer {
            objectName: "choicePillFeedback"
            radius: height / 2
            color: pill.foreground
            active: pill.hasAction
            pressed: pill.down
            hovered: pill.hovered
        }
        Rectangle {
            objectName: "focusRing"
            visible: pill.visualFocus
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.primary
        }
    }

    Item {
        anchors.fill: parent
        z: 1
        Row {
            id: row
            anchors.centerIn: parent
            spacing: symbol.visible ? 6 : 0
            KIcon {
                id: symbol
                visible: pill.glyph.length > 0
                anchors.verticalCenter: parent.verticalCenter
                size: 18
                color: pill.selected ? Theme.colors.onPrimary : pill.iconColor
                text: pill.glyph
            }
            KText {
                objectName: "choicePillLabel"
                anchors.verticalCenter: parent.verticalCenter
                style: Theme.text.labelLarge
                weight: pill.selected ? Font.Bold : Font.Normal
                maximumLineCount: 1
                color: pill.foreground
                text: pill.label
                Accessible.ignored: true
            }
        }
    }
}
