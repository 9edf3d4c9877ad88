pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui

// One dot per page, the current one a wider pill; read as "Page {page} of {count}".
Item {
    id: dots
    objectName: "pageDots"
    property int count: 0
    property int current: 0
    implicitHeight: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: L10n.strings.pageOf(current + 1, count)

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        // In the pages' order, from the left.
        LayoutMirroring.enabled: false
        Repeater {
            model: dots.count
            Item {
                required property int index
                readonly property bool isCurrent: index === dots.current
                width: dot.width + 6
                height: 6
                Accessible.ignored: true
                Rectangle {
                    id: dot
                    objectName: "pageDot" + parent.index
                    x: 3
                    width: parent.isCurrent ? 18 : 6
                    height: 6
                    radius: 3
                    color: parent.isCurrent ? Theme.colors.primary : Theme.colors.outlineVariant
                    Behavior on width { NumberAnimation { duration: Motion.of(250); easing.type: Easing.OutCubic } }
                    Behavior on color { ColorAnimation { duration: Motion.of(250); easing.type: Easing.OutCubic } }
                }
            }
        }
    }
}
