import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The picture of a cleared debt: 9:16, navy gradient, the white brand mark, the green check, the headline and
// the web host. Nothing of the debt itself: no amount, name or date.
Rectangle {
    id: card
    property string webHost: ""
    height: width / 0.5625
    radius: 24
    gradient: Gradient {
        GradientStop { position: 0; color: "#003C67" }
        GradientStop { position: 1; color: "#00243F" }
    }

    Column {
        id: top
        x: 24
        y: 24 + 16
        width: card.width - 48
        BrandLogo {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 44
            tone: BrandLogo.White
        }
    }
    Column {
        anchors.centerIn: parent
        width: card.width - 48
        spacing: 24
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            radius: 44
            color: "#2EB67D"
            KIcon {
                anchors.centerIn: parent
                size: 52
                color: "#FFFFFF"
                text: Theme.glyph(Icon.Check)
            }
        }
        KText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            style: Theme.text.headlineSmall
            lineHeightFactor: 1.4
            color: "#FFFFFF"
            text: L10n.strings.shareClearedHeadline
        }
    }
    KText {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 + 8
        x: 24
        width: card.width - 48
        horizontalAlignment: Text.AlignHCenter
        color: Qt.rgba(1, 1, 1, 0.85)
        text: card.webHost
    }
}
