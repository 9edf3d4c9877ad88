pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui

// Photo fields over the given queue keys, one under the other, for looking at their states.
Rectangle {
    id: root
    objectName: "photoQueueFieldPreview"
    property var keys: []
    property var labels: []
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Column {
        x: 16
        y: 16
        width: Math.min(root.width - 32, 480)
        spacing: 20
        Repeater {
            model: root.keys
            delegate: PhotoQueueField {
                required property string modelData
                required property int index
                width: parent.width
                queueKey: modelData
                label: root.labels[index] ?? ""
            }
        }
    }
}
