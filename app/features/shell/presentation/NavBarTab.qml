import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A tab of the bottom bar: the pill with the icon, the badge on the icon's top end corner, the label 4 below.
// Screen readers hear one button: the label, then the full badge phrase (the button's text).
ShellButton {
    id: tab
    property string label
    property string glyph
    property string selectedGlyph
    property bool selected: false
    property string badge
    property int count: 0
    readonly property color tint: selected ? Theme.components.navigation.selectedForeground
                                           : Theme.components.navigation.foreground
    // The spoken name is read by the accessibility layer from the button's text.
    readonly property string spokenName: text
    checkable: false
    Accessible.checkable: true
    checked: selected
    background: null

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 4
        Rectangle {
            id: pill
            objectName: "navPill"
            width: 56; height: 32; radius: 16
            anchors.horizontalCenter: parent.horizontalCenter
            color: tab.selected ? Theme.components.navigation.selected : tab.hovered ? Theme.components.navigation.hover : "transparent"
            border.width: tab.visualFocus ? 2 : 0
            border.color: Theme.components.navigation.focusRing
            Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
            Text {
                id: symbol
                objectName: "navIcon"
                anchors.centerIn: parent
                Accessible.ignored: true
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 24
                color: tab.tint
                text: tab.selected ? tab.selectedGlyph : tab.glyph
            }
            CountBadge {
                objectName: "navBadge"
                count: tab.count
                small: true
                silent: true
                ringColor: tab.selected ? Theme.components.navigation.selected : Theme.components.navigation.bar
                // On the icon's top end corner: 6 above it, reaching 6 into the icon so the glyph stays visible.
                anchors.top: symbol.top
                anchors.topMargin: -6
                anchors.left: symbol.right
                anchors.leftMargin: -6
            }
        }
        Text {
            width: parent.width - 8
            anchors.horizontalCenter: parent.horizontalCenter
            Accessible.ignored: true
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            font: tab.selected ? Theme.text.labelMedium.boldFont : Theme.text.labelMedium.font
            color: tab.tint
            text: tab.label
        }
    }
}
