import QtQuick
import Kivora.Theme
import Kivora.Widgets

// One line of an installment schedule: the seq in a 28 px column, the due date taking the free width, then the
// line's icon (14 px) and amount, each in its own colour.
ReportSliceRow {
    id: row
    required property string label
    required property string text
    required property string glyph
    required property color iconColor
    required property real minor
    required property string currency
    required property color toneColor
    bodyHeight: Math.max(seqText.implicitHeight, value.implicitHeight) + 8

    KText {
        id: seqText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        text: row.label
    }
    KText {
        anchors.left: seqText.right
        anchors.right: value.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        style: Theme.text.bodySmall
        elide: Text.ElideRight
        text: row.text
    }
    Row {
        id: value
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        KIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 14
            color: row.iconColor
            text: row.glyph
        }
        MoneyText {
            anchors.verticalCenter: parent.verticalCenter
            amount: row.minor
            currency: row.currency
            color: row.toneColor
        }
    }
}
