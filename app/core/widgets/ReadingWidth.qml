import QtQuick
import Kivora.Ui
import Kivora.Widgets

// The body of a full page (below its top bar): in the desktop layout its children stand in a column centred at
// the reading width, so rows and buttons keep their measure on a wide window; in the compact layout the column
// is the whole width. Children fill the column (anchors.fill: parent, or width: parent.width) and keep their own
// 16 px margins inside it. The wheel over the empty sides scrolls the page as over the column.
Item {
    id: frame
    objectName: "readingWidth"
    default property alias content: column.data
    // 720 of content and a page's 16 at each side.
    readonly property real maxWidth: 752
    readonly property bool desktop: LayoutMode.isDesktop(Window.width)

    SideWheel {
        objectName: "readingWidthSides"
        anchors.fill: parent
        enabled: column.width < frame.width
        source: column
    }
    Item {
        id: column
        objectName: "readingWidthColumn"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: frame.desktop ? Math.min(frame.width, frame.maxWidth) : frame.width
    }
}
