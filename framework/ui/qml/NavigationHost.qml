import QtQuick
import Kivora.Ui

// The router's output: the shell with its branches under the root navigator's pages. The desktop's ways back,
// each asking the top page's guard first: Escape leaves the top page of the root navigator (a page or form dialog
// above the shell, or above the first page), the mouse's back button whatever page is on top.
Item {
    id: host
    objectName: "navigationHost"
    property NavigationModel navigation: null
    property Component shell: null
    property bool desktop: LayoutMode.isDesktop(width)
    // The root navigator has a page above the shell, or above its own first page.
    readonly property bool rootCanPop: navigation !== null
                                       && rootStack.count > (navigation.shellShown ? 0 : 1)

    // The keyboard to what the user sees: the root navigator's top page, else the shell.
    function takeFocus(): void {
        if (rootStack.count > 0) rootStack.takeFocus();
        else if (shellLoader.item !== null) shellLoader.forceActiveFocus();
        else host.forceActiveFocus();
    }

    // A guard that keeps the page still takes the key: it is the page's answer.
    Keys.onEscapePressed: event => {
        event.accepted = host.rootCanPop;
        if (host.rootCanPop) host.navigation.back();
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: if (host.navigation !== null) host.navigation.back()
    }

    Loader {
        id: shellLoader
        objectName: "shellLoader"
        anchors.fill: parent
        active: host.navigation !== null && host.navigation.shellShown
        visible: !rootStack.coversBelow
        // Under a form dialog the shell stays visible but must not take the keyboard back from the dialog.
        focus: visible && rootStack.count === 0
        sourceComponent: host.shell
        onLoaded: if (rootStack.count === 0) shellLoader.forceActiveFocus()
    }

    // The shell under a form dialog: in sight, out of the screen reader's way.
    CoverPicture {
        item: shellLoader
        active: rootStack.topIsDialog && rootStack.count === 1
    }

    PageStack {
        id: rootStack
        objectName: "rootStack"
        anchors.fill: parent
        navigation: host.navigation
        pages: host.navigation ? host.navigation.rootPages : null
        desktop: host.desktop
        dialogs: host.navigation !== null && host.navigation.shellShown
        focusTop: true
        focus: count > 0
        // Back on the shell: it takes the keyboard again.
        onCountChanged: if (count === 0 && shellLoader.item) shellLoader.forceActiveFocus()
    }
}
