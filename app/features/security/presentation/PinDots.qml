pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The entered digits as dots: `total` circles of 16 with 8 on each side, the first `filled` in the primary colour
// (the error colour with `error`), the rest outlined; always left to right. Spoken as a whole by `spokenLabel`.
SmoothSize {
    id: dots
    objectName: "pinDots"
    property int filled: 0
    property int total: 4
    property bool error: false
    property string spokenLabel: ""

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Accessible.role: Accessible.StaticText
    Accessible.name: spokenLabel

    Row {
        Repeater {
            model: dots.total
            delegate: Item {
                id: slot
                required property int index
                readonly property bool on: slot.index < dots.filled
                width: 32
                height: 16
                Rectangle {
                    objectName: "pinDot" + slot.index
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    radius: 8
                    Accessible.ignored: true
                    readonly property color tone: dots.error ? Theme.colors.error : Theme.colors.primary
                    color: slot.on ? tone : "transparent"
                    border.width: slot.on ? 0 : 2
                    border.color: dots.error ? Theme.colors.error : Theme.colors.outline
                    Behavior on color {
                        ColorAnimation { duration: Motion.of(200); easing.type: Easing.OutCubic }
                    }
                }
            }
        }
    }
}
