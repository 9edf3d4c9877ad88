import QtQuick
import Kivora.Ui

// The router's output: the shell with its branches under the root navigator's pages.
Item {
    id: host
    objectName: "navigationHost"
    property var navigation: null
    property Component shell: null
    property bool desktop: width >= 900

    Loader {
        id: shellLoader
        objectName: "shellLoader"
        anchors.fill: parent
        active: host.navigation !== null && host.navigation.shellShown
        visible: !rootStack.coversBelow
        focus: visible
        sourceComponent: host.shell
    }

    PageStack {
        id: rootStack
        objectName: "rootStack"
        anchors.fill: parent
        pages: host.navigation ? host.navigation.rootPages : null
        desktop: host.desktop
        dialogs: host.navigation !== null && host.navigation.shellShown
        focus: count > 0
    }
}
