import QtQuick
import Kivora.DebtKernel
import Kivora.Theme
import Kivora.Widgets

// "{paid} of {total} installments paid", with the missed chip at the end when an installment was missed.
ReportSliceRow {
    id: row
    required property string text
    required property bool missed
    bodyHeight: 8 + Math.max(paidText.implicitHeight, missedChip.visible ? missedChip.implicitHeight : 0)

    KText {
        id: paidText
        anchors.left: parent.left
        anchors.right: missedChip.visible ? missedChip.left : parent.right
        anchors.rightMargin: missedChip.visible ? 8 : 0
        y: 8
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        elide: Text.ElideRight
        text: row.text
    }
    DebtStatusChip {
        id: missedChip
        visible: row.missed
        anchors.right: parent.right
        y: 6
        kind: "missed"
    }
}
