import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A filter chip that is one of a row of tabs: the look of `ChoicePill` (a stadium at least 48 high, filled in the
// primary colour when selected), read by screen readers as a page tab, selected or not; a press is `activated`.
TabItem {
    id: pill
    property string glyph: ""
    property color iconColor: Theme.colors.onSurfaceVariant
    readonly property color foreground: selected ? Theme.colors.onPrimary : Theme.colors.onSurface

    implicitWidth: row.implicitWidth + 32
    implicitHeight: 48

    Rectangle {
        objectName: "choicePillBody"
        anchors.fill: parent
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
            pressed: pill.pressed
            hovered: pill.hovered
        }
        Rectangle {
            visible: pill.visualFocus
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.primary
        }
    }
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
