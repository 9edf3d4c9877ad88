import QtQuick
import Kivora.Debts
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// One entry of a card: the leading avatar or debt type tile (36 px), the title (one line, struck when deleted) over
// the subtitle (two lines), and at the end the amount over the trailing text; the three top-aligned.
ReportSliceRow {
    id: row
    required property string text
    required property string subtitle
    required property bool business
    required property bool struck
    required property string avatarUrl
    required property string tileType
    required property real minor
    required property string currency
    required property string glyph
    required property color toneColor
    required property string trailing
    required property color trailingColor
    required property bool trailingBold
    readonly property bool tiled: row.tileType.length > 0
    bodyHeight: Math.max(36, texts.implicitHeight, end.implicitHeight) + 8

    // Fed only while it shows: a hidden avatar would still make its initials and colour for every reused row.
    UserAvatar {
        id: leading
        visible: !row.tiled
        anchors.left: parent.left
        y: 4
        size: 36
        name: row.tiled ? "" : row.text
        avatarUrl: row.tiled ? "" : row.avatarUrl
        isBusiness: !row.tiled && row.business
    }
    DebtTypeTile {
        visible: row.tiled
        anchors.left: parent.left
        y: 4
        size: 36
        type: row.tiled ? row.tileType : "oneTime"
    }
    Column {
        id: texts
        anchors.left: leading.right
        anchors.leftMargin: 12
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
