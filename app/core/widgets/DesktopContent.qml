import QtQuick
import Kivora.Ui
import Kivora.Widgets

// In the desktop layout the content is centred at a width of at most 1600; in the compact layout it fills.
Item {
    id: frame
    objectName: "desktopContent"
    default property alias content: holder.data
    readonly property bool desktop: LayoutMode.isDesktop(Window.width)

    Item {
        id: holder
        objectName: "desktopContentBody"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: frame.desktop ? Math.min(frame.width, 1600) : frame.width
    }
}
