import QtQuick
import QtQuick.Controls
import Kivora.Theme
import Kivora.Widgets

// A row of the lists gallery: a name and its amount.
Item {
    id: rowItem
    property var row: null
    property int rowIndex: 0
    implicitHeight: 56
    Label {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: rowItem.row ? rowItem.row.name : ""
        textFormat: Text.PlainText
        color: Theme.colors.onSurface
    }
    MoneyText {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        amount: rowItem.row ? rowItem.row.amount : 0
        currency: "IQD"
    }
}
