import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A month's name (muted when nothing happened in it) with the "New debts" pill at the end when there were some.
ReportSliceRow {
    id: row
    required property string text
    required property color toneColor
    required property list<string> items
    bodyHeight: Math.max(monthName.implicitHeight, newDebts.visible ? newDebts.implicitHeight : 0) + 8

    KText {
        id: monthName
        anchors.left: parent.left
        anchors.right: newDebts.visible ? newDebts.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        style: Theme.text.titleSmall
        color: row.toneColor
        elide: Text.ElideRight
        text: row.text
    }
    Pill {
        id: newDebts
        visible: row.items.length > 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        label: row.items.length > 0 ? row.items[0] : ""
    }
}
