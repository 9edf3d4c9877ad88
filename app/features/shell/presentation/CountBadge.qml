import QtQuick
import Kivora.Theme

// The red count bubble around a text the view model gives ("" for none, up to "9+", digits shaped, isolated).
// A new text pops in from 0.6; counts of 10 and more share one text, so changes among them do not animate.
Item {
    id: badge
    property string text: ""
    property bool small: true
    property color ring: Theme.colors.surface
    // Set where the count is already part of the surrounding button's name.
    property bool silent: false
    readonly property real side: small ? 18 : 20
    visible: text.length > 0
    implicitHeight: visible ? side : 0
    implicitWidth: visible ? Math.max(side, label.implicitWidth + 10) : 0
    width: implicitWidth
    height: implicitHeight

    // The first text shows as it is; later changes pop in.
    property bool shown: false
    Component.onCompleted: shown = true
    onTextChanged: if (shown && text.length > 0) pop.restart()

    Rectangle {
        id: bubble
        objectName: "countBadge"
        anchors.fill: parent
        radius: height / 2
        color: Theme.components.countBadge.background
        border.color: badge.ring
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
    NumberAnimation { id: pop; target: bubble; property: "scale"; from: 0.6; to: 1; duration: 200 }
}
