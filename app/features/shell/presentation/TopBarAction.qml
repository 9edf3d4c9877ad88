import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A round action of the top bar with its tooltip; the amounts' button is marked selected while the amounts are
// hidden; the notifications' button carries the unread count on its top end corner (6 down, 4 in).
ShellButton {
    id: action
    required property string itemName
    required property string glyph
    required property string label
    required property bool selected
    required property bool toggles
    required property string badge
    required property int count
    objectName: itemName
    width: 48; height: 48; radius: 24
    washPrimary: selected
    text: label
    tip: label
    Accessible.checkable: toggles
    checked: toggles && selected

    Text {
        objectName: "topBarActionIcon"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.family: Theme.iconFontFamily
        Accessible.ignored: true
        font.pixelSize: 24
        color: action.selected ? Theme.components.navigation.selectedForeground : Theme.components.navigation.foreground
        text: action.glyph
    }
    CountBadge {
        objectName: "unreadBadge"
        count: action.count
        small: true
        ringColor: Theme.components.navigation.bar
        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.right: parent.right
        anchors.rightMargin: 4
    }
}
