import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// One signed-in device: its platform badge, its name with the rename button, its own name under a name the user
// gave it, platform and version, last use; the current one has a primary border and "This device", the others
// "Sign out".
Rectangle {
    id: card
    property sessionCardRow session
    readonly property bool current: card.session.current
    signal renameRequested()
    signal signOutRequested()

    objectName: "session-" + card.session.sessionId
    width: parent ? parent.width : 320
    implicitHeight: row.implicitHeight + 32
    radius: 24
    color: Theme.colors.surfaceContainerLow
    border.width: current ? 1.5 : 0
    border.color: Theme.colors.primary

    Row {
        id: row
        x: 16
        y: 16
        width: card.width - 32
        spacing: 12
        IconBadge {
            size: 44
            glyph: card.session.glyph
        }
        Column {
            id: lines
            width: row.width - 44 - row.spacing - (signOut.visible ? signOut.width + row.spacing : 0)
            spacing: 2
            Row {
                width: parent.width
                spacing: 4
                KText {
                    objectName: "sessionLabel"
                    width: Math.min(implicitWidth, parent.width - rename.width - 4)
                    anchors.verticalCenter: parent.verticalCenter
                    style: Theme.text.titleSmall
                    color: Theme.colors.onSurface
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: card.session.label
                }
                ToolButton {
                    id: rename
                    objectName: "rename-" + card.session.sessionId
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    text: Theme.glyph(Icon.Pencil)
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 18
                    ToolTip.visible: hovered
                    ToolTip.text: L10n.strings.devicesRenameTitle
                    Accessible.name: L10n.strings.devicesRenameTitle
                    onClicked: card.renameRequested()
                }
            }
            KText {
                objectName: "sessionDeviceName"
                visible: text.length > 0
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: card.session.deviceName
            }
            KText {
                objectName: "sessionPlatform"
                visible: text.length > 0
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                textFormat: Text.PlainText
                text: card.session.platformLine
            }
            KText {
                objectName: "sessionLastUsed"
                visible: text.length > 0
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                text: card.session.lastUsed
            }
            Item { width: 1; height: 6; visible: card.current }
            Pill {
                objectName: "sessionThisDevice"
                // At the start of the line: a column leaves its items at its left edge in either direction.
                anchors.left: parent.left
                visible: card.current
                label: L10n.strings.devicesThisDevice
                glyph: Theme.glyph(Icon.Check)
                foreground: Theme.kColors.onPositiveContainer
                background: Theme.kColors.positiveContainer
            }
        }
        // A text button in the error colour.
        Tappable {
            id: signOut
            objectName: "sessionSignOut"
            visible: !card.current
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: implicitContentWidth + 24
            height: 40
            radius: 20
            layerColor: Theme.colors.error
            text: L10n.strings.devicesRemove
            onClicked: card.signOutRequested()
            contentItem: KText {
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                style: Theme.text.labelLarge
                color: Theme.colors.error
                text: L10n.strings.devicesRemove
            }
        }
    }
}
