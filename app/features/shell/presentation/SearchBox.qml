import QtQuick
import Kivora.Shell
import Kivora.L10n
import Kivora.Theme

// The search field of the top bar, 320 wide: typing searches after a pause, the arrows move through the
// results, Enter opens the highlighted one, Escape empties the field and closes the panel.
Rectangle {
    id: box
    objectName: "desktopSearch"
    required property DesktopSearchModel search
    property string tooltip: ""
    width: 320
    height: 44
    radius: 14
    color: Theme.components.navigation.searchFill
    border.width: input.activeFocus ? 1.6 : 1
    border.color: input.activeFocus ? Theme.components.navigation.searchFocusBorder : Theme.components.navigation.searchBorder

    function focusInput() { input.forceActiveFocus(Qt.ShortcutFocusReason) }
    function clear() { input.text = "" }

    Text {
        id: searchIcon
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font.family: Theme.iconFontFamily
        font.pixelSize: 20
        color: Theme.components.navigation.foreground
        text: Theme.glyph(Icon.Magnify)
        Accessible.ignored: true
    }
    TextInput {
        id: input
        objectName: "desktopSearchInput"
        anchors.left: searchIcon.right
        anchors.leftMargin: 8
        anchors.right: clearButton.visible ? clearButton.left : parent.right
        anchors.rightMargin: clearButton.visible ? 4 : 12
        anchors.verticalCenter: parent.verticalCenter
        activeFocusOnTab: true
        font: Theme.text.bodyMedium.font
        color: Theme.colors.onSurface
        selectionColor: Theme.components.navigation.selection
        selectedTextColor: Theme.colors.onSurface
        clip: true
        horizontalAlignment: L10n.rightToLeft ? TextInput.AlignRight : TextInput.AlignLeft
        Accessible.role: Accessible.EditableText
        Accessible.name: L10n.strings.desktopSearchHint
        Accessible.description: box.tooltip
        onTextEdited: text.length === 0 ? box.search.cleared() : box.search.textEdited(text)
        Keys.onEscapePressed: { box.search.close(); text = "" }
        Keys.onDownPressed: box.search.moveHighlight(1)
        Keys.onUpPressed: box.search.moveHighlight(-1)
        Keys.onReturnPressed: if (box.search.openHighlighted()) text = ""
        Keys.onEnterPressed: if (box.search.openHighlighted()) text = ""
        Text {
            visible: input.text.length === 0
            anchors.fill: parent
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: Theme.text.bodyMedium.font
            color: Theme.components.navigation.searchHint
            text: L10n.strings.desktopSearchHint
        }
    }
    ShellButton {
        id: clearButton
        objectName: "desktopSearchClear"
        visible: input.text.length > 0
        width: 30; height: 30; radius: 15
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        // Escape does the same from the field, so the keyboard never needs to stop here.
        focusPolicy: Qt.NoFocus
        text: L10n.stock.closeButtonLabel
        onClicked: { input.text = ""; box.search.cleared(); input.forceActiveFocus() }
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.family: Theme.iconFontFamily
            Accessible.ignored: true
            font.pixelSize: 18
            color: Theme.components.navigation.foreground
            text: Theme.glyph(Icon.Close)
        }
    }
    HoverHandler { id: hover }
    ShellToolTip { visible: hover.hovered && !input.activeFocus; text: box.tooltip }
}
