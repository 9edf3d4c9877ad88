import QtQuick
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// One entry of a card: room for the leading piece (36 px) that ReportPersonRow or ReportTileRow adds, the title
// (one line, struck when deleted) over the subtitle (two lines), and at the end the amount over the trailing text;
// the three top-aligned.
ReportSliceRow {
    id: row
    required property string text
    required property string subtitle
    required property bool business
    required property bool struck
    required property real minor
    required property string currency
    required property string glyph
    required property color toneColor
    required property string trailing
    required property color trailingColor
    required property bool trailingBold
    bodyHeight: Math.max(36, texts.implicitHeight, end.implicitHeight) + 8

    Column {
        id: texts
        // Past the leading piece its kind of row adds (36 px) and 12 more.
        anchors.left: parent.left
        anchors.leftMargin: 48
        anchors.right: end.left
        anchors.rightMargin: 8
        y: 4
        Item {
            width: parent.width
            height: name.implicitHeight
            UserName {
                id: name
                width: parent.width
                name: row.text
                business: row.business
                style: Theme.text.titleSmall
            }
            // A deleted entry's title struck through.
            Rectangle {
                visible: row.struck
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                width: Math.min(name.implicitWidth, parent.width)
                height: 1
                color: Theme.colors.onSurfaceVariant
            }
        }
        KText {
            width: parent.width
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            text: row.subtitle
        }
    }
    Column {
        id: end
        anchors.right: parent.right
        y: 4
        ReportAmount {
            anchors.right: parent.right
            glyph: row.glyph
            minor: row.minor
            currency: row.currency
            color: row.toneColor
        }
        KText {
            visible: row.trailing.length > 0
            anchors.right: parent.right
            style: Theme.text.bodySmall
            weight: row.trailingBold ? Font.Bold : Theme.text.bodySmall.weight
            color: row.trailingColor
            text: row.trailing
        }
    }
}
