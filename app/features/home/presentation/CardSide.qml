import QtQuick
import Kivora.Home
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets
import Kivora.DebtKernel

// One side of a balance card: its icon, label and chevron above the amount, on the side's light tint. One
// button, "label, amount" or "label, Amount hidden".
Tappable {
    id: side
    property homeSide side
    property bool hidden: false
    property string glyph: ""
    property color tone: Theme.colors.onSurface
    property color tint: Theme.colors.surfaceContainer
    signal tapped()

    implicitHeight: column.height + 24
    height: implicitHeight
    radius: 16
    layerShown: false
    Accessible.name: side.side.accessibleLabel
    onClicked: side.tapped()
    background: Rectangle {
        radius: 16
        color: Qt.rgba(side.tint.r, side.tint.g, side.tint.b, Theme.isDark ? 0.45 : 0.7)
    }

    Column {
        id: column
        x: 12
        y: 12
        width: side.width - 24
        spacing: 4
        Accessible.ignored: true
        Row {
            width: parent.width
            spacing: 4
            KIcon { size: 16; text: side.glyph; color: side.tone }
            KText {
                width: parent.width - 16 - 14 - 8
                style: Theme.text.labelMedium
                weight: Font.Bold
                color: side.tone
                text: side.side.label
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            KIcon {
                size: 14
                text: L10n.rightToLeft ? Theme.glyph(Icon.ChevronLeft) : Theme.glyph(Icon.ChevronRight)
                color: Qt.rgba(side.tone.r, side.tone.g, side.tone.b, 0.7)
            }
        }
        AdaptiveMoneyText {
            width: parent.width
            size: 1
            amount: side.side.amount
            currency: side.side.currency
            hidden: side.hidden
            animate: true
        }
    }
}
