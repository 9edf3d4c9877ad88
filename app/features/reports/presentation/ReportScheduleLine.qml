import QtQuick
import Kivora.Theme
import Kivora.Widgets

// One line of an installment schedule: the seq in a 28 px column, the due date taking the free width, then the
// line's icon (14 px) and amount, each in its own colour.
Item {
    id: line
    property string seq
    property string date
    property string glyph
    property color glyphColor: Theme.colors.onSurfaceVariant
    property string amount
    property color amountColor: Theme.colors.onSurface
    implicitHeight: Math.max(seqText.implicitHeight, value.implicitHeight) + 8

    KText {
        id: seqText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        textFormat: Text.PlainText
        text: line.seq
    }
    KText {
        anchors.left: seqText.right
        anchors.right: value.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        style: Theme.text.bodySmall
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: line.date
    }
    Row {
        id: value
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        KIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 14
            color: line.glyphColor
            text: line.glyph
        }
        KText {
            anchors.verticalCenter: parent.verticalCenter
            style: Theme.text.bodyLarge
            color: line.amountColor
            textFormat: Text.PlainText
            text: line.amount
        }
    }
}
