pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Theme

// The bottom bar's new-debt button: a 56 px circle standing 18 px above the bar, ringed in the bar colour, with
// a soft shadow of the primary colour and its label below.
ShellButton {
    id: button
    objectName: "navNewDebt"
    text: L10n.strings.navNewDebt
    // Placed 18 above the bar's top so that the circle standing out of the bar takes presses too.
    background: null

    Repeater {
        // A soft shadow of the primary colour, 4 down.
        model: 4
        delegate: Rectangle {
            required property int index
            readonly property real spread: 3 * (index + 1)
            width: 56 + spread; height: width; radius: width / 2
            x: (button.width - width) / 2
            y: 4 - spread / 2
            color: Theme.components.navigation.newDebtShadow
            opacity: (4 - index) / 10
        }
    }
    Rectangle {
        objectName: "newDebtCircle"
        width: 56; height: 56; radius: 28
        x: (button.width - width) / 2
        color: button.hovered ? Theme.components.navigation.newDebtHover : Theme.components.navigation.newDebt
        border.color: button.visualFocus ? Theme.components.navigation.focusRing : Theme.components.navigation.bar
        border.width: 4
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.family: Theme.iconFontFamily
            font.pixelSize: 26
            color: Theme.components.navigation.onNewDebt
            text: Theme.glyph(Icon.PlusThick)
            Accessible.ignored: true
        }
    }
    Text {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        font: Theme.text.labelMedium.boldFont
        color: Theme.components.navigation.newDebt
        text: L10n.strings.navNewDebt
        Accessible.ignored: true
    }
}
