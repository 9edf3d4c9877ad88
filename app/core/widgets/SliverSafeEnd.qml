import QtQuick
import Kivora.Widgets

// The last stretch of a scroll view built from sections (a list's footer, a column's end): keeps the last
// content clear of the bottom obstruction, with a 32 margin.
Item {
    objectName: "sliverSafeEnd"
    implicitWidth: parent ? parent.width : 0
    implicitHeight: SafeInsets.scrollEndPadding
}
