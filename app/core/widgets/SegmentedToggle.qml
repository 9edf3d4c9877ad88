pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// A segmented control: a 48 px track split into equal segments from the start edge, and a thumb that slides to
// the selected one (the first option whose value equals `selected`; none when no option does). Choosing another
// segment plays the selection click and asks for it with changeRequested(value); the toggle itself changes
// nothing and the selected segment does nothing. `options`: [{value, label, glyph}]; `counts`: {value: count}.
Rectangle {
    id: segmented
    property var options: []
    property var selected
    property var counts: ({})
    signal changeRequested(var value)

    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i)
            if (options[i].value === selected) return i
        return -1
    }
    readonly property real segmentWidth: options.length > 0 ? (width - 8) / options.length : 0
    function tinted(c: color, a: real): color { return Qt.rgba(c.r, c.g, c.b, a) }

    width: parent ? parent.width : 320
    implicitHeight: 48
    radius: 14
    color: Theme.isDark ? Theme.colors.surfaceContainerLow : tinted(Theme.colors.surfaceContainerHighest, 0.7)
    // Screen readers hear a list of tabs with the chosen one selected.
    Accessible.role: Accessible.PageTabList

    // The thumb, with a soft shadow in the light theme.
    Item {
        id: thumb
        objectName: "segmentThumb"
        visible: segmented.selectedIndex >= 0
        y: 4
        width: segmented.segmentWidth
        height: segmented.height - 8
        x: 4 + (segmented.LayoutMirroring.enabled
                ? (segmented.options.length - 1 - Math.max(0, segmented.selectedIndex)) * segmented.segmentWidth
                : Math.max(0, segmented.selectedIndex) * segmented.segmentWidth)
        Behavior on x {
            NumberAnimation {
                duration: Motion.of(250)
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0.215, 0.61, 0.355, 1, 1, 1]
            }
        }
        Rectangle {
            visible: !Theme.isDark
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            radius: 10
            color: Qt.rgba(0, 0, 0, 0.06)
        }
        Rectangle {
            visible: !Theme.isDark
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: 10
            color: Qt.rgba(0, 0, 0, 0.05)
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: Theme.isDark ? Theme.colors.surfaceContainerHighest : Theme.kColors.card
        }
    }

    Row {
        x: 4
        y: 4
        Repeater {
            model: segmented.options
            delegate: TabItem {
                id: segment
                required property var modelData
                required property int index
                readonly property bool isSelected: index === segmented.selectedIndex
                readonly property int count: (segmented.counts || {})[modelData.value] || 0
                objectName: "segment_" + index
                width: segmented.segmentWidth
                height: segmented.height - 8
                label: modelData.label
                selected: isSelected
                onActivated: choose()

                function choose() {
                    if (isSelected) return
                    Haptics.selection()
                    segmented.changeRequested(modelData.value)
                }

                Rectangle {
                    visible: segment.visualFocus
                    anchors.fill: parent
                    radius: 10
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.colors.primary
                }
                Row {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, segment.width - 12)
                    spacing: 6
                    KIcon {
                        visible: (segment.modelData.glyph || "").length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        size: 18
                        color: segment.isSelected ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                        text: segment.modelData.glyph || ""
                    }
                    KText {
                        objectName: "segmentLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, segment.width - 12 - (badge.visible ? badge.width + 6 : 0))
                        style: Theme.text.labelLarge
                        size: 14
                        color: segment.isSelected ? Theme.colors.onSurface : Theme.colors.onSurfaceVariant
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: segment.modelData.label
                        Accessible.ignored: true
                    }
                    CountBadge {
                        id: badge
                        anchors.verticalCenter: parent.verticalCenter
                        count: segment.count
                        visible: segment.count > 0
                        silent: true
                    }
                }
            }
        }
    }
}
