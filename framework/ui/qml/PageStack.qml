import QtQuick
import Kivora.Ui

// One navigator's pages: every page keeps its item while it is on the stack, only the top one is shown. With
// `dialogs`, form pages become centred modal dialogs in the desktop layout, over the page below.
Item {
    id: stack
    property var pages: null
    property bool desktop: false
    property bool dialogs: false
    readonly property int count: pages ? pages.count : 0
    readonly property bool topIsDialog: dialogs && desktop && pages !== null && pages.topIsForm
    // True when the page below the stack (the shell) stays visible.
    readonly property bool coversBelow: count > 1 || (count === 1 && !topIsDialog)

    Repeater {
        model: stack.pages
        delegate: Item {
            id: slot
            required property int index
            required property var route
            required property string source
            required property bool isForm
            required property int formWidth
            readonly property bool asDialog: stack.dialogs && stack.desktop && isForm
            readonly property bool isTop: index === stack.count - 1
            anchors.fill: parent
            visible: isTop || (index === stack.count - 2 && stack.topIsDialog)
            z: index

            Rectangle {
                anchors.fill: parent
                visible: slot.asDialog
                color: "#66000000"
                MouseArea { anchors.fill: parent }
            }
            // Elevation 8 under the dialog, drawn as a soft shade just below it.
            Rectangle {
                visible: slot.asDialog
                x: frame.x - 2
                y: frame.y + 4
                width: frame.width + 4
                height: frame.height
                radius: 26
                color: Qt.rgba(0, 0, 0, UiTheme.dark ? 0.5 : 0.1)
            }
            Rectangle {
                id: frame
                objectName: slot.asDialog ? "formDialog" : "pageFrame"
                color: UiTheme.background
                radius: slot.asDialog ? 24 : 0
                clip: true
                width: slot.asDialog ? Math.min(slot.formWidth, parent.width - 48) : parent.width
                height: slot.asDialog ? parent.height * 0.9 : parent.height
                anchors.centerIn: parent
                Loader {
                    id: loader
                    anchors.fill: parent
                    focus: slot.isTop
                    Component.onCompleted: setSource(slot.source, {"route": slot.route})
                }
            }
        }
    }
}
