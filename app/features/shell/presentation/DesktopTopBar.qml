pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Shell
import Kivora.Theme

// The top bar: the current tab's title, the search box and the three actions (QR, the amounts' mask, the
// notifications with the unread badge).
Rectangle {
    id: topBar
    objectName: "desktopTopBar"
    required property ShellModel model
    required property DesktopSearchModel search
    readonly property real searchBoxX: searchBox.x
    readonly property real searchBoxBottom: searchBox.y + searchBox.height
    height: 64
    color: Theme.components.navigation.bar

    function focusSearch() { searchBox.focusInput() }
    function clearSearch() { searchBox.clear() }

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.components.navigation.divider }

    Text {
        objectName: "topBarTitle"
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.right: searchBox.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        font: Theme.text.titleLarge.boldFont
        color: Theme.colors.onSurface
        text: topBar.model.title
    }

    SearchBox {
        id: searchBox
        anchors.right: actions.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        search: topBar.search
        tooltip: topBar.model.searchTooltip
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Repeater {
            model: topBar.model.actions
            delegate: TopBarAction {
                required property string key
                onClicked: topBar.model.triggerAction(key)
            }
        }
    }
}
