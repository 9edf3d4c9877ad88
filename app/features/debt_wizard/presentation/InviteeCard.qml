import QtQuick
import QtQuick.Templates as T
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The row for someone not on Kivora: the add-person circle, the invited name (or the offer), its hint, and a
// check once an invited person is chosen, else a chevron.
T.AbstractButton {
    id: card
    objectName: "inviteeCard"
    property string title: ""
    property bool chosen: false
    implicitHeight: 72
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: card.title
    Accessible.description: L10n.strings.wizardNotOnKivoraHint
    Accessible.onPressAction: card.clicked()
    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()

    background: Item {
        StateLayer {
            color: Theme.colors.onSurface
            pressed: card.pressed
            hovered: card.hovered
        }
        FocusRing { shown: card.visualFocus }
    }
    Item {
        anchors.fill: parent
        Rectangle {
            id: circle
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 22
            color: Theme.colors.primaryContainer
            KIcon {
                anchors.centerIn: parent
                size: 22
                color: Theme.colors.primary
                text: Theme.glyph(Icon.AccountPlus)
            }
        }
        Column {
            anchors.left: circle.right
            anchors.leftMargin: 12
            anchors.right: mark.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            KText {
                objectName: "inviteeCardTitle"
                width: parent.width
                elide: Text.ElideRight
                style: Theme.text.titleMedium
                textFormat: Text.PlainText
                text: card.title
            }
            KText {
                width: parent.width
                wrapMode: Text.Wrap
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                text: L10n.strings.wizardNotOnKivoraHint
            }
        }
        KIcon {
            id: mark
            objectName: card.chosen ? "inviteeChecked" : "inviteeChevron"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            size: 22
            color: card.chosen ? Theme.colors.primary : Theme.colors.onSurfaceVariant
            text: card.chosen ? Theme.glyph(Icon.CheckCircle) : Theme.glyph(Icon.ChevronRight)
            transform: Scale { origin.x: 11; xScale: (!card.chosen && L10n.rightToLeft) ? -1 : 1 }
        }
    }
}
