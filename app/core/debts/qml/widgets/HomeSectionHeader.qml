import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A section's heading row: the title (a heading to screen readers), the count badge after it when the count is
// above 0, and the optional text-button action at the end. `action` is a function; without one there is no
// button.
Item {
    id: header
    objectName: "homeSectionHeader"
    property string title
    property int count: 0
    property string actionLabel
    property var action: null
    property color titleColor: Theme.colors.onSurface
    readonly property bool hasAction: typeof action === "function" && actionLabel.length > 0

    implicitWidth: heading.implicitWidth + (badge.visible ? badge.width + 8 : 0) + (button.visible ? button.implicitWidth + 8 : 0)
    implicitHeight: Math.max(heading.implicitHeight, badge.height, button.visible ? button.implicitHeight : 0)

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - (button.visible ? button.width + 8 : 0)
        spacing: 8
        KText {
            id: heading
            objectName: "homeSectionTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 8 : 0))
            style: Theme.text.titleMedium
            color: header.titleColor
            elide: Text.ElideRight
            maximumLineCount: 1
            text: header.title
            Accessible.role: Accessible.Heading
            Accessible.name: header.title
        }
        CountBadge {
            id: badge
            objectName: "homeSectionCount"
            anchors.verticalCenter: parent.verticalCenter
            count: header.count
        }
    }
    AppButton {
        id: button
        objectName: "homeSectionAction"
        visible: header.hasAction
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        expand: false
        compact: true
        variant: AppButton.Text
        label: header.actionLabel
        handler: header.hasAction ? header.action : null
    }
}
