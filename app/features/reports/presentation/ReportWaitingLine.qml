import QtQuick
import Kivora.Theme
import Kivora.Widgets

// Money waiting for the other side's acceptance: the waiting icon, the text taking the free width, then what
// would come in and go out (each only when not zero), muted.
ReportSliceRow {
    id: row
    required property string text
    required property string glyph
    required property color toneColor
    required property real minorIn
    required property real minorOut
    required property string currency
    required property string glyphIn
    required property string glyphOut
    bodyHeight: 28

    KIcon {
        id: icon
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        size: 16
        color: row.toneColor
        text: row.glyph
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
        text: row.text
    }
    Row {
        id: amounts
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        ReportAmount {
            visible: row.minorIn !== 0
            glyph: row.glyphIn
            minor: row.minorIn
            currency: row.currency
            color: Theme.colors.onSurfaceVariant
        }
        ReportAmount {
            visible: row.minorOut !== 0
            glyph: row.glyphOut
            minor: row.minorOut
            currency: row.currency
            color: Theme.colors.onSurfaceVariant
        }
    }
}
