import QtQuick
import QtQuick.Templates as T
import Kivora.People
import Kivora.Theme
import Kivora.Widgets
import Kivora.Reports

// One chosen person of a report: avatar 24, the name on one line, and a remove button that drops the person.
Rectangle {
    id: chip
    property reportPersonRow person
    property string removeTooltip: ""
    property real maxWidth: 320
    signal removed()
    implicitHeight: 36
    implicitWidth: Math.min(row.implicitWidth + 16, maxWidth)
    radius: 18
    color: Theme.colors.secondaryContainer
    border.width: 1
    border.color: Theme.colors.outline

    Row {
        id: row
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        UserAvatar {
            id: avatar
            anchors.verticalCenter: parent.verticalCenter
            size: 24
            name: chip.person.name
            avatarUrl: chip.person.avatarUrl
            isBusiness: chip.person.isBusiness
        }
        UserName {
            id: nameText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, chip.maxWidth - avatar.width - remove.width - 34)
            name: chip.person.name
            business: chip.person.isBusiness
            style: Theme.text.labelLarge
        }
        T.AbstractButton {
            id: remove
            objectName: "personChipRemove-" + chip.person.userId
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 28
            implicitHeight: 28
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: chip.removeTooltip
            Keys.onReturnPressed: chip.removed()
            Keys.onEnterPressed: chip.removed()
            onClicked: chip.removed()
            contentItem: KIcon {
                size: 16
                text: Theme.glyph(Icon.Close)
                color: Theme.colors.onSecondaryContainer
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: width / 2
                color: remove.hovered ? Theme.colors.surfaceContainerHigh : "transparent"
                border.width: remove.visualFocus ? 2 : 0
                border.color: Theme.colors.primary
            }
        }
    }
}
