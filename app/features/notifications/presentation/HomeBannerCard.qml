import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// A server banner on the home: the announcement glyph, the title and its body on the secondary container; a
// forward arrow when it opens something and cannot be closed; the close button when it can. The card is a tap
// target only when it opens something.
T.AbstractButton {
    id: card
    property string title: ""
    property string body: ""
    property bool tappable: false
    property bool dismissible: false
    property string glyph: ""
    property string forwardGlyph: ""
    property string closeGlyph: ""
    property string closeLabel: ""
    signal dismissed()

    enabled: true
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: tappable
    implicitHeight: Math.max(56, texts.implicitHeight + 32)
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: body.length > 0 ? title + ". " + body : title
    Keys.onReturnPressed: if (tappable) card.clicked()
    Keys.onEnterPressed: if (tappable) card.clicked()

    background: Rectangle {
        radius: 24
        color: Theme.colors.secondaryContainer
        StateLayer {
            radius: 24
            color: Theme.colors.onSecondaryContainer
            tone: StateLayer.Subtle
            active: card.tappable
            pressed: card.down
            hovered: card.hovered
        }
        FocusRing {
            shown: card.visualFocus
            baseRadius: 24
        }
    }

    KIcon {
        id: lead
        x: card.LayoutMirroring.enabled ? card.width - width - 16 : 16
        anchors.verticalCenter: parent.verticalCenter
        size: 24
        color: Theme.colors.onSecondaryContainer
        text: card.glyph
    }
    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16 + 24 + 12
        anchors.rightMargin: 12 + 48
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        KText {
            objectName: "homeBannerTitle"
            width: parent.width
            style: Theme.text.titleSmall
            color: Theme.colors.onSecondaryContainer
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: card.title
            Accessible.ignored: true
        }
        KText {
            objectName: "homeBannerBody"
            visible: card.body.length > 0
            width: parent.width
            style: Theme.text.bodyMedium
            color: Theme.colors.onSecondaryContainer
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: card.body
            Accessible.ignored: true
        }
    }
    KIcon {
        objectName: "homeBannerForward"
        visible: card.tappable && !card.dismissible
        x: card.LayoutMirroring.enabled ? 24 : card.width - width - 24
        anchors.verticalCenter: parent.verticalCenter
        size: 24
        color: Theme.colors.onSecondaryContainer
        text: card.forwardGlyph
        transform: Scale {
            origin.x: 12
            xScale: card.LayoutMirroring.enabled ? -1 : 1
        }
    }
    BarButton {
        objectName: "homeBannerClose"
        visible: card.dismissible
        x: card.LayoutMirroring.enabled ? 4 : card.width - width - 4
        anchors.verticalCenter: parent.verticalCenter
        text: card.closeLabel
        glyph: card.closeGlyph
        onClicked: card.dismissed()
    }
}
