import QtQuick
import Kivora.Theme
import Kivora.L10n

// The shared-debts section at the foot of a profile, for looking at it.
Rectangle {
    id: root
    objectName: "sharedDebtsPreview"
    property real userId: 0
    property string name: ""
    property bool isFriend: true
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    Flickable {
        anchors.fill: parent
        contentHeight: section.height + 32
        SharedDebtsSection {
            id: section
            x: 16
            y: 16
            width: Math.min(root.width - 32, 640)
            userId: root.userId
            name: root.name
            isFriend: root.isFriend
        }
    }
}
