pragma ComponentBehavior: Bound

import QtQuick
import Kivora.Ui

// One navigator's pages: every page keeps its item while it is on the stack, only the top one is shown. With
// `dialogs`, form pages become centred modal dialogs in the desktop layout, over the page below.
// Each page is a Page: it is given `current` (it is the page the user sees on top, and shown), `revalidateKeys`
// (the data keys of its route) and `canGoBack` (it is current and the router can pop it); its signal
// `backRequested()` goes back through its guard.
Item {
    id: stack
    property NavigationModel navigation: null
    property PageListModel pages: null
    property bool desktop: false
    property bool dialogs: false
    // The top page takes the keyboard focus when it comes up, so that keys not handled in it reach the host.
    property bool focusTop: false
    readonly property int count: pages ? pages.count : 0
    readonly property bool topIsDialog: dialogs && desktop && pages !== null && pages.topIsForm
    // True when the page below the stack (the shell) stays visible.
    readonly property bool coversBelow: count > 1 || (count === 1 && !topIsDialog)

    function backFromTop() {
        if (stack.navigation) stack.navigation.back();
    }

    // The keyboard to the page on top (where a closing sheet leaves it when what opened the sheet is gone).
    function takeFocus(): void { stack.focusTopRequested() }
    signal focusTopRequested()

    Repeater {
        id: slots
        model: stack.pages
        delegate: Item {
            id: slot
            required property int index
            required property string pageKey
            required property var route
            required property string source
            required property bool isForm
            required property int formWidth
            readonly property bool asDialog: stack.dialogs && stack.desktop && isForm
            readonly property bool isTop: index === stack.count - 1
            readonly property bool current: stack.navigation !== null && stack.navigation.currentKey === pageKey
                                            && slot.visible
            readonly property bool canGoBack: current && stack.navigation.canPop
            anchors.fill: parent
            visible: isTop || (index === stack.count - 2 && stack.topIsDialog)
            z: index

            onIsTopChanged: if (isTop && stack.focusTop) loader.forceActiveFocus()

            Connections {
                target: stack
                function onFocusTopRequested(): void { if (slot.isTop) loader.forceActiveFocus() }
            }
            function goBack() {
                if (slot.current) stack.backFromTop();
            }

            // The modal barrier takes the clicks outside the dialog but does not close it: a form holds the user's
            // input, and a stray click must not throw it away (Escape and the back button still close it).
            Rectangle {
                objectName: "formDialogBarrier"
                anchors.fill: parent
                visible: slot.asDialog
                color: "#66000000"
                MouseArea {
                    anchors.fill: parent
                    // Neither a click nor the wheel reaches the page behind the dialog.
                    onWheel: wheel => wheel.accepted = true
                }
            }
            // Elevation 8 under the dialog: a soft key shade just below it and a wider ambient one around it.
            Rectangle {
                visible: slot.asDialog
                x: frame.x - 4
                y: frame.y - 1
                width: frame.width + 8
                height: frame.height + 10
                radius: frame.radius + 4
                color: Qt.rgba(0, 0, 0, UiTheme.dark ? 0.22 : 0.05)
            }
            Rectangle {
                visible: slot.asDialog
                x: frame.x - 2
                y: frame.y + 4
                width: frame.width + 4
                height: frame.height
                radius: frame.radius + 2
                color: Qt.rgba(0, 0, 0, UiTheme.dark ? 0.5 : 0.1)
            }
            Rectangle {
                id: frame
                objectName: slot.asDialog ? "formDialog" : "pageFrame"
                // A dialog is as high as its page asks (its implicit height), at most 90 % of the window.
                readonly property real wantedHeight: loader.item !== null ? (loader.item as Item).implicitHeight : 0
                readonly property real dialogHeight: wantedHeight > 0 ? Math.min(wantedHeight, slot.height * 0.9)
                                                                      : slot.height * 0.9
                color: slot.asDialog ? UiTheme.dialogBackground : UiTheme.background
                radius: slot.asDialog ? 24 : 0
                // The page behind stays shown, not reachable: Tab goes round inside the dialog.
                TabFence.enabled: slot.asDialog && slot.isTop
                // Screen readers read a form dialog as a dialog named by its page's title.
                Accessible.role: Accessible.Dialog
                Accessible.name: slot.asDialog && loader.item !== null ? (loader.item as Page).dialogTitle : ""
                Accessible.ignored: !slot.asDialog
                clip: true
                width: slot.asDialog ? Math.min(slot.formWidth, slot.width - 48) : slot.width
                height: slot.asDialog ? dialogHeight : slot.height
                anchors.centerIn: parent
                // The dialog's shape follows its page over 200 ms, once the page is there.
                property bool shaped: false
                Behavior on height { enabled: frame.shaped && slot.asDialog; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                Behavior on width { enabled: frame.shaped && slot.asDialog; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                Behavior on radius { enabled: frame.shaped; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

                Timer {
                    interval: 50
                    running: loader.status === Loader.Ready && !frame.shaped
                    onTriggered: frame.shaped = true
                }
                // Clicks inside the dialog stay in it.
                MouseArea { anchors.fill: parent; enabled: slot.asDialog; onWheel: wheel => wheel.accepted = true }
                Loader {
                    id: loader
                    anchors.fill: parent
                    focus: slot.isTop
                    Component.onCompleted: setSource(slot.source, {"route": slot.route})
                    onLoaded: {
                        const page = loader.item as Page;
                        if (page === null) {
                            console.warn("PageStack: the root of " + slot.source + " is not a Page");
                            return;
                        }
                        page.current = Qt.binding(() => slot.current);
                        page.canGoBack = Qt.binding(() => slot.canGoBack);
                        // A page kept by a new navigation gets its new route.
                        page.route = Qt.binding(() => slot.route);
                        page.revalidateKeys = slot.route.revalidateKeys || [];
                        page.backRequested.connect(slot.goBack);
                        if (slot.isTop && stack.focusTop) loader.forceActiveFocus();
                    }
                }
            }
        }
    }
    // The page under a form dialog stays in sight from a picture of itself, out of the screen reader's way.
    CoverPicture {
        item: stack.topIsDialog && slots.count > 1 ? slots.itemAt(slots.count - 2) : null
        active: true
        z: slots.count - 1.5
    }
}
