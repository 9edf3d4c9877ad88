import QtQuick
import Kivora.Theme
import Kivora.Widgets

// One line of a card: the label takes the free width, the icon and amount stand at the end. A strong line's label
// is a small title in the normal colour, any other the body text muted.
ReportSliceRow {
    id: row
    required property string text
    required property bool strong
    required property string glyph
    required property real minor
    required property string currency
    required property color toneColor
    required property string key
    objectName: row.key
    bodyHeight: Math.max(label.implicitHeight, 24) + 8

    KText {
        id: label
        anchors.left: parent.left
        anchors.right: value.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        style: row.strong ? Theme.text.titleSmall : Theme.text.bodyMedium
        color: row.strong ? Theme.colors.onSurface : Theme.colors.onSurfaceVariant
        elide: Text.ElideRight
        text: row.text
    }
    ReportAmount {
        id: value
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        glyph: row.glyph
        minor: row.minor
        currency: row.currency
        color: row.toneColor
    }
}
