import QtQuick
import QtQuick.Templates as T
import Kivora.DebtKernel
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// One debt type to pick: its icon in a rounded square, its label and hint in its colours, framed in its accent
// when selected. The whole card is one button.
T.AbstractButton {
    id: card
    objectName: "debtTypeCard-" + card.type
    property string type: "oneTime"
    property string label: ""
    property string hint: ""
    property bool selected: false
    readonly property typeColors colors: card.type === "open" ? Theme.kColors.open
                                       : card.type === "installment" ? Theme.kColors.installment
                                       : Theme.kColors.oneTime

    implicitWidth: 320
    implicitHeight: content.implicitHeight + 32
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    checkable: false
    Accessible.role: Accessible.Button
    Accessible.name: card.label
    Accessible.description: card.hint
    Accessible.checkable: true
    checked: card.selected
    Accessible.onPressAction: card.clicked()
    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()

    background: Rectangle {
        radius: 24
        color: card.colors.container
        border.width: 2
        border.color: card.selected ? card.colors.accent : card.colors.container
        Behavior on border.color { ColorAnimation { duration: Motion.of(200) } }
        StateLayer {
            radius: 24
            color: card.colors.label
            pressed: card.pressed
            hovered: card.hovered
        }
        FocusRing {
            // The first card gets the keyboard as the wizard opens (often from Ctrl+N): it shows its ring then
            // too, not only after Tab; a click's focus still shows none.
            shown: card.visualFocus || (card.activeFocus && card.focusReason === Qt.OtherFocusReason)
            baseRadius: 24
        }
    }

    Item {
        anchors.fill: parent
        Row {
            id: content
            x: 16
            y: 16
            width: card.width - 32
            spacing: 14
            Rectangle {
                width: 48
                height: 48
                radius: 14
                color: Theme.kColors.card
                KIcon {
                    anchors.centerIn: parent
                    size: 26
                    color: card.colors.label
                    text: DebtStyle.typeGlyph(card.type)
                }
            }
            Column {
                width: content.width - 62
                spacing: 4
                KText {
                    width: parent.width
                    style: Theme.text.titleLarge
                    weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: card.colors.label
                    text: card.label
                }
                KText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: card.colors.label
                    text: card.hint
                }
            }
        }
    }
}
