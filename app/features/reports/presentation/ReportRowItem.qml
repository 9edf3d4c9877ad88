import QtQuick
import Kivora.Debts
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// One entry of a card: the leading avatar or debt type tile (36 px), the title (one line, struck when deleted) over
// the subtitle (two lines), and at the end the amount over the trailing text; the three top-aligned.
Item {
    id: item
    property string title
    property string subtitle
    property bool business: false
    property bool struck: false
    property string avatarUrl
    property string tileType
    property string amount
    property string glyph
    property color amountColor: Theme.colors.onSurface
    property string trailing
    property color trailingColor: Theme.colors.onSurfaceVariant
    property bool trailingBold: false

    implicitHeight: Math.max(36, texts.implicitHeight, end.implicitHeight) + 8

    UserAvatar {
        id: avatar
        visible: item.tileType.length === 0
        anchors.left: parent.left
        y: 4
        size: 36
        name: item.title
        avatarUrl: item.avatarUrl
        isBusiness: item.business
    }
    DebtTypeTile {
        visible: item.tileType.length > 0
        anchors.left: parent.left
        y: 4
        size: 36
        type: item.tileType.length > 0 ? item.tileType : "oneTime"
    }
    Column {
        id: texts
        anchors.left: avatar.right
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
                name: item.title
                business: item.business
                style: Theme.text.titleSmall
            }
            // A deleted entry's title struck through.
            Rectangle {
                visible: item.struck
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
            textFormat: Text.PlainText
            text: item.subtitle
        }
    }
    Column {
        id: end
        anchors.right: parent.right
        y: 4
        ReportAmount {
            anchors.right: parent.right
            glyph: item.glyph
            text: item.amount
            color: item.amountColor
        }
        KText {
            visible: item.trailing.length > 0
            anchors.right: parent.right
            style: Theme.text.bodySmall
            weight: item.trailingBold ? Font.Bold : Theme.text.bodySmall.weight
            color: item.trailingColor
            textFormat: Text.PlainText
            text: item.trailing
        }
    }
}
