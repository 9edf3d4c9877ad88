pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kivora.Notifications
import Kivora.Theme
import Kivora.Widgets

// The feed's filters in one row that scrolls sideways: "Unread only", a divider, "All" and the nine categories.
Flickable {
    id: chips
    objectName: "notificationChips"
    property NotificationsScreenModel model: null
    height: 56
    contentWidth: row.implicitWidth + 32
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    // Right to left the row reads from the right edge: "Unread only" and "All" come first into view.
    readonly property bool mirrored: chips.LayoutMirroring.enabled
    function showStart() { chips.contentX = chips.mirrored ? Math.max(0, chips.contentWidth - chips.width) : 0 }
    onContentWidthChanged: chips.showStart()
    onWidthChanged: chips.showStart()
    onMirroredChanged: chips.showStart()

    // Icon and label in a row of their own, so right to left puts the icon at the chip's start as well.
    component Chip: T.AbstractButton {
        id: chip
        property string glyph: ""
        property bool selected: false
        readonly property color ink: chip.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurfaceVariant
        checkable: false
        leftPadding: 14
        rightPadding: 14
        implicitHeight: 32
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        checked: chip.selected
        Accessible.name: chip.text
        Keys.onReturnPressed: chip.clicked()
        Keys.onEnterPressed: chip.clicked()
        background: Rectangle {
            radius: 8
            color: chip.selected ? Theme.colors.secondaryContainer : "transparent"
            border.width: chip.selected ? 0 : 1
            border.color: Theme.colors.outline
            FocusRing {
                shown: chip.visualFocus
                baseRadius: 8
            }
        }
        contentItem: Row {
            spacing: 4
            KIcon {
                objectName: "chipIcon"
                visible: chip.glyph.length > 0
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                color: chip.ink
                text: chip.glyph
            }
            KText {
                objectName: "chipLabel"
                anchors.verticalCenter: parent.verticalCenter
                style: Theme.text.labelLarge
                color: chip.ink
                text: chip.text
                Accessible.ignored: true
            }
        }
    }

    Row {
        id: row
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Chip {
            objectName: "chipUnreadOnly"
            text: chips.model ? chips.model.unreadOnlyLabel : ""
            selected: chips.model ? chips.model.unreadOnly : false
            onClicked: if (chips.model) chips.model.toggleUnreadOnly()
        }
        Rectangle {
            width: 1
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.colors.outlineVariant
        }
        Repeater {
            model: chips.model ? chips.model.chips : []
            delegate: Chip {
                required property notificationChip modelData
                objectName: "chip_" + (modelData.word.length > 0 ? modelData.word : "all")
                text: modelData.label
                glyph: modelData.glyph
                selected: modelData.selected
                onClicked: if (chips.model) chips.model.selectCategory(modelData.word)
            }
        }
    }
}
