import QtQuick
import Kivora.Shell
import Kivora.L10n
import Kivora.Theme

// The red count bubble: nothing below 1, "9+" from 10, digits shaped, always left to right. A new count pops in
// from 0.6 (counts of 10 and more share one look, so changes among them do not animate).
Item {
    id: badge
    property int count: 0
    property bool small: true
    property color ring: Theme.colors.surface
    // Set where the count is already part of the surrounding button's name.
    property bool silent: false
    readonly property int key: Math.min(count, 10)
    readonly property real side: small ? 18 : 20
    visible: count >= 1
    implicitHeight: count >= 1 ? side : 0
    implicitWidth: count >= 1 ? Math.max(side, label.implicitWidth + 10) : 0
    width: implicitWidth
    height: implicitHeight

    // The first count shows as it is; later changes pop in.
    property bool shown: false
    Component.onCompleted: shown = true
    onKeyChanged: if (shown && key >= 1) pop.restart()

    Rectangle {
        id: bubble
        objectName: "countBadge"
        anchors.fill: parent
        radius: height / 2
        color: Theme.colors.error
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
            font: badge.bubbleFont()
            color: Theme.colors.onError
            Accessible.ignored: badge.silent
            // Isolated so that "9+" keeps its order in right-to-left text.
            text: "\u2066" + L10n.format.digits(badge.count >= 10 ? "9+" : String(badge.count)) + "\u2069"
        }
    }

    FontMetrics { id: digits; font: label.font }
    NumberAnimation { id: pop; target: bubble; property: "scale"; from: 0.6; to: 1; duration: 200 }

    function bubbleFont() {
        const f = Theme.text.labelSmall.font;
        f.pixelSize = small ? 11 : 12;  // 10.5 and 11.5, rounded as the type scale rounds
        f.weight = Font.Bold;
        return f;
    }
}
