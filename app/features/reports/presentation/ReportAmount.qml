import QtQuick
import Kivora.Theme
import Kivora.Widgets

// An amount with its direction: the icon (none when empty), a gap, the amount as MoneyText in the same colour.
// Takes only the width it needs.
Row {
    id: amount
    property string glyph
    property real minor: 0
    property string currency
    property color color: Theme.colors.onSurface
    property real iconSize: 16
    property real gap: 4
    // MoneyText's size: 0 regular, 1 large.
    property int size: 0
    spacing: amount.glyph.length > 0 ? amount.gap : 0

    KIcon {
        visible: amount.glyph.length > 0
        anchors.verticalCenter: parent.verticalCenter
        size: amount.iconSize
        color: amount.color
        text: amount.glyph
    }
    MoneyText {
        anchors.verticalCenter: parent.verticalCenter
        amount: amount.minor
        currency: amount.currency
        size: amount.size
        color: amount.color
    }
}
