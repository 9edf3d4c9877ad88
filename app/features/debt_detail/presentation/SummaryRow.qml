import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A label and its value on one line: the label in two parts of the width, 12 apart, the value in three, aligned
// to the end; long texts wrap.
Item {
    id: row
    property string label: ""
    property string value: ""
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 12
    KText {
        id: labelText
        y: 6
        anchors.left: parent.left
        width: (row.width - 12) * 2 / 5
        text: row.label
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
    }
    KText {
        id: valueText
        y: 6
        anchors.right: parent.right
        width: (row.width - 12) * 3 / 5
        horizontalAlignment: Text.AlignRight
        text: row.value
        wrapMode: Text.Wrap
    }
}
