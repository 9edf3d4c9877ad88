import QtQuick
import Kivora.Theme
import Kivora.Widgets

// Money waiting for the other side's acceptance: the waiting icon, the text taking the free width, then what
// would come in and go out (each only when not zero), muted.
Item {
    id: line
    property string text
    property string glyph
    property color glyphColor: Theme.kColors.warning
    property string amountIn
    property string amountOut
    property string glyphIn
    property string glyphOut
    implicitHeight: 28

    KIcon {
        id: icon
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        size: 16
        color: line.glyphColor
        text: line.glyph
    }
    KText {
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: amounts.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: line.text
    }
    Row {
        id: amounts
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        ReportAmount {
            visible: line.amountIn.length > 0
            glyph: line.glyphIn
            text: line.amountIn
            color: Theme.colors.onSurfaceVariant
        }
        ReportAmount {
            visible: line.amountOut.length > 0
            glyph: line.glyphOut
            text: line.amountOut
            color: Theme.colors.onSurfaceVariant
        }
    }
}
