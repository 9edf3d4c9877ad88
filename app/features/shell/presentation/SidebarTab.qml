import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A tab of the sidebar. Expanded: the icon, the label and the badge at the row's end. Collapsed: the icon alone,
// centred, its badge on the icon's top end corner, the label as a tooltip. Screen readers hear one button (the
// label, then the badge phrase) marked selected when it is.
ShellButton {
    id: item
    required property string label
    required property string glyph
    required property string selectedGlyph
    required property bool selected
    required property string badge
    required property int count
    property bool collapsed: false
    readonly property color tint: selected ? Theme.components.navigation.selectedForeground
                                           : Theme.components.navigation.foreground
    readonly property color rowColor: selected ? Theme.components.navigation.selected : Theme.components.navigation.bar
    height: 48
    fill: selected ? Theme.components.navigation.selected : "transparent"
    Accessible.checkable: true
    // The button's own state: Qt Quick's button writes it over `Accessible.checked` as accessibility starts.
    checked: selected
    tip: collapsed ? label : ""

    Text {
        id: symbol
        anchors.left: item.collapsed ? undefined : parent.left
        anchors.leftMargin: 14
        anchors.horizontalCenter: item.collapsed ? parent.horizontalCenter : undefined
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font.family: Theme.iconFontFamily
        font.pixelSize: 22
        color: item.tint
        text: item.selected ? item.selectedGlyph : item.glyph
        Accessible.ignored: true
    }
    // Collapsed: 5 above the icon, reaching 6 into it from its end so the glyph stays visible.
    CountBadge {
        objectName: "sideTabIconBadge"
        visible: item.collapsed && item.count > 0
        count: item.count
        small: true
        silent: true
        ringColor: item.rowColor
        anchors.top: symbol.top
        anchors.topMargin: -5
        anchors.left: symbol.right
        anchors.leftMargin: -6
    }
    Text {
        visible: !item.collapsed
        anchors.left: symbol.right
        anchors.leftMargin: 12
        anchors.right: sideBadge.visible ? sideBadge.left : parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        font: item.selected ? Theme.text.bodyMedium.boldFont : Theme.text.bodyMedium.font
        color: item.tint
        text: item.label
        Accessible.ignored: true
    }
    CountBadge {
        id: sideBadge
        objectName: "sideTabBadge"
        visible: !item.collapsed && item.count > 0
        count: item.count
        small: true
        silent: true
        // Ringed in the row's own colour, so a selected row shows no ring of another colour.
        ringColor: item.rowColor
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
    }
}
