import QtQuick
import Kivora.Shell
import Kivora.People
import Kivora.L10n
import Kivora.Theme

// The account footer: the avatar, the name above the account type's label, and the button that opens the
// account menu above it.
Item {
    id: footer
    objectName: "accountFooter"
    required property ShellModel model
    readonly property bool collapsed: model.collapsed
    height: 68
    Rectangle { width: parent.width; height: 1; color: Theme.components.navigation.divider }

    ShellButton {
        id: accountButton
        objectName: "accountMenuButton"
        anchors.fill: parent
        anchors.margins: 8
        anchors.topMargin: 9
        fill: menu.opened ? Theme.components.navigation.hover : "transparent"
        text: footer.model.userName
        tip: text
        tipShown: hovered && !menu.visible
        Accessible.role: Accessible.ButtonMenu
        onClicked: menu.opened ? menu.close() : menu.open()
        Keys.onUpPressed: menu.open()

        UserAvatar {
            id: avatar
            objectName: "accountAvatar"
            size: 36
            anchors.left: footer.collapsed ? undefined : parent.left
            anchors.leftMargin: 6
            anchors.horizontalCenter: footer.collapsed ? parent.horizontalCenter : undefined
            anchors.verticalCenter: parent.verticalCenter
            name: footer.model.userName
            avatarUrl: footer.model.avatarUrl
            isBusiness: footer.model.accountType === "business"
            Accessible.ignored: true
        }
        // The name above the account type's label.
        Column {
            visible: !footer.collapsed
            anchors.left: avatar.right
            anchors.leftMargin: 10
            anchors.right: caret.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "accountName"
                width: parent.width
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font: Theme.text.bodyMedium.boldFont
                color: Theme.colors.onSurface
                text: footer.model.userName
            }
            Text {
                objectName: "accountTypeLabel"
                visible: text.length > 0
                width: parent.width
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font: Theme.text.bodySmall.font
                color: Theme.colors.onSurfaceVariant
                text: footer.model.accountTypeLabel
            }
        }
        Text {
            id: caret
            visible: !footer.collapsed
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.family: Theme.iconFontFamily
            Accessible.ignored: true
            font.pixelSize: 18
            color: Theme.colors.onSurfaceVariant
            text: Theme.glyph(Icon.ChevronDown)
        }
    }

    AccountMenu {
        id: menu
        model: footer.model
        x: L10n.rightToLeft ? footer.width - width - 8 : 8
        y: -height - 4
        // The keyboard goes back to the button that opened the menu.
        onClosed: if (accountButton.visible) accountButton.forceActiveFocus(Qt.PopupFocusReason)
    }
}
