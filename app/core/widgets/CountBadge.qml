import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The red count bubble: nothing below 1, the count up to 9, "9+" from 10, in the chosen digits and always left to
// right. A change of min(count, 10) pops the bubble in from 0.6 over 200 ms, so changes among 10 and above do not
// animate; the first count shows as it is. `silent` where the count is already part of the surrounding control's
// name.
Item {
    id: badge
    property int count: 0
    property bool small: false
    property color ringColor: Theme.colors.surface
    property bool silent: false
    readonly property real side: small ? 18 : 20
    readonly property int key: Math.min(count, 10)
    readonly property string text: count < 1 ? "" : "\u2066" + L10n.format.digits(WidgetRules.countText(count)) + "\u2069"
    visible: count > 0
    implicitHeight: visible ? side : 0
    implicitWidth: visible ? Math.max(side, label.implicitWidth + 10) : 0
    width: implicitWidth
    height: implicitHeight

    property bool shown: false
    Component.onCompleted: shown = true
    onKeyChanged: if (shown && count > 0) pop.restart()

    Rectangle {
        id: bubble
        objectName: "countBadge"
        anchors.fill: parent
        radius: height / 2
        color: Theme.components.countBadge.background
        border.color: badge.ringColor
        border.width: 2
        transformOrigin: Item.Center
        Text {
            id: label
            objectName: "countBadgeText"
            // Centred on the digits' own height: the font's line box is much taller than a digit.
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.baseline: parent.verticalCenter
            anchors.baselineOffset: digits.tightBoundingRect("9").height / 2
            textFormat: Text.PlainText
            font: badge.small ? Theme.components.countBadge.smallFont : Theme.components.countBadge.font
            color: Theme.components.countBadge.foreground
            Accessible.ignored: badge.silent
            text: badge.text
        }
    }

    FontMetrics { id: digits; font: label.font }
    NumberAnimation {
        id: pop
        objectName: "countBadgePop"
        target: bubble
        property: "scale"
        from: 0.6
        to: 1
        duration: Motion.of(200)
    }
}
