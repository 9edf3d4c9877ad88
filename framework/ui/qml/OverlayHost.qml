pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kivora.Ui

// Sheets and toasts above everything inside this item's rectangle: a sheet is a centred dialog at 900 px and
// more, a bottom sheet below, or, full screen, a page over the whole rectangle that only its own controls, Escape
// and the mouse's back button end (no tap outside); toasts one at a time in the order asked for, 4 s each, a new one fading the shown
// one out at once. Each sheet is
// a modal popup that keeps the keyboard to itself (Tab cycles inside it, Escape dismisses it) and gives it back
// to what had it when it closes. While this item is hidden (a page of the release gate covers the app) its sheets
// stay open but are neither drawn nor take input.
Item {
    id: overlay
    objectName: "overlayHost"
    property SheetHost host: null
    // Popups do not inherit the layout direction of the items around them.
    property bool mirrored: false
    readonly property bool desktop: LayoutMode.isDesktop(width)
    // How long a toast stays (tests shorten it).
    property int toastInterval: 4000
    // Toasts asked for and not shown yet, oldest first.
    property var pendingToasts: []
    readonly property bool sheetOpen: host !== null && host.sheetOpen
    // The page the sheets cover: while one is open it is drawn from a picture of itself, so that screen readers
    // read the sheet alone.
    property Item behind: null

    Connections {
        target: overlay.host
        function onOpenRequested(id: int, component: url, properties: var, presentation: int): void {
            const c = Qt.createComponent(component);
            if (c.status !== Component.Ready) {
                console.warn("cannot open sheet", component, c.errorString());
                overlay.host.finishDismissed(id);
                return;
            }
            const frame = sheetFrame.createObject(overlay, {sheetId: id, fullScreen: presentation === 1,
                                                            tall: presentation === 2});
            const content = c.createObject(frame.contentParent, Object.assign({}, properties));
            if (!(content instanceof SheetPage)) {
                console.warn("a sheet's root must be a SheetPage:", component);
                if (content) content.destroy();
                frame.finishWith(undefined, false);
                return;
            }
            frame.content = content;
            for (const other of overlay.frames)
                if (other !== frame && OverlayRules.within(frame.returnFocus, other.contentItem))
                    frame.fallbackFocus = other.fallbackFocus !== null ? other.fallbackFocus : other.returnFocus;
            // A modal dialog named by its title (its popup item is what screen readers read as the dialog).
            const titleItem = OverlayRules.findNamed(content, "sheetTitle") as Text;
            frame.title = Qt.binding(() => content.dialogTitle.length > 0 ? content.dialogTitle
                                                                           : titleItem !== null ? titleItem.text : "");
            if (frame.fullScreen) content.height = Qt.binding(() => frame.height);
            if (frame.tall) content.height = Qt.binding(() => frame.tallBodyHeight);
            content.closeWith.connect(v => frame.finishWith(v, false));
            content.dismiss.connect(() => frame.finishWith(undefined, false));
            content.failed.connect(t => { if (!frame.finished) overlay.requestToast(t, SheetHost.Error) });
            frame.open();
            // The sheet's own keys (Enter, Escape) work from the first moment.
            content.forceActiveFocus();
        }
        function onCloseRequested(id: int): void {
            for (const frame of overlay.frames)
                if (frame.sheetId === id) frame.finishWith(undefined, true);
        }
        function onToastRequested(message: string, kind: int): void { overlay.requestToast(message, kind) }
    }
    property var frames: []
    property int frameCount: 0
    // A toast placed while the sheets covered the page did not see its bars: placed again once the page is back
    // (a turn later, when the cover has given the page its visibility back).
    onFrameCountChanged: if (frameCount === 0 && toast.shown) toastAgain.restart()
    Timer {
        id: toastAgain
        interval: 0
        onTriggered: if (toast.shown) toast.place()
    }
    // A sheet closed and what opened it is gone or hidden (a menu's row): the app's root gives the keyboard to
    // the page on top.
    signal focusLost()
    // Every open sheet ends as dismissed (a session that ends leaves nothing of its own over the next screen).
    signal dismissAllRequested()
    function dismissAll(): void { overlay.dismissAllRequested() }
    function giveFocusBack(item: Item): void {
        if (OverlayRules.canTakeFocus(item)) item.forceActiveFocus();
        else overlay.focusLost();
    }

    function requestToast(message: string, kind: int): void {
        pendingToasts.push({message: message, kind: kind});
        if (toast.shown) toast.leave();
        else if (!toastFade.running) toast.next();
    }

    Component {
        id: sheetFrame
        T.Dialog {
            id: frame
            property int sheetId: 0
            property bool fullScreen: false
            // A bottom sheet 85 % of the window high in both layouts; the content fills it.
            property bool tall: false
            readonly property bool asDialog: overlay.desktop && !tall
            property Item content: null
            readonly property Item contentParent: fullScreen ? fullBody : body
            readonly property real tallBodyHeight: overlay.height * 0.85 - panel.padTop - panel.padBottom
            property bool finished: false
            // Whatever had the keyboard before the sheet gets it back when the sheet goes.
            property Item returnFocus: null
            property Item fallbackFocus: null

            // Ends the sheet once: with a value, or dismissed (undefined). quiet: the host is going and is not told.
            function finishWith(value: var, quiet: bool): void {
                if (finished) return;
                finished = true;
                overlay.frames = overlay.frames.filter(f => f !== frame);
                overlay.frameCount -= 1;
                if (!quiet && overlay.host) {
                    if (value === undefined) overlay.host.finishDismissed(sheetId);
                    else overlay.host.finish(sheetId, value);
                }
                close();
                // The page under the sheets is hidden until the last one goes: a sheet opened from another that
                // outlives it gives the keyboard back where that one would have.
                if (OverlayRules.canTakeFocus(returnFocus)) overlay.giveFocusBack(returnFocus);
                else if (overlay.frameCount === 0) overlay.giveFocusBack(fallbackFocus !== null ? fallbackFocus : returnFocus);
                frame.destroy();
            }

            parent: overlay
            x: 0
            y: 0
            width: overlay.width
            height: overlay.height
            padding: 0
            modal: overlay.visible
            dim: false
            focus: true
            enabled: overlay.visible
            opacity: overlay.visible ? 1 : 0
            closePolicy: T.Popup.CloseOnEscape
            onClosed: finishWith(undefined, false)
            Connections {
                target: overlay
                function onDismissAllRequested(): void { frame.finishWith(undefined, false) }
            }
            Component.onCompleted: {
                returnFocus = OverlayRules.openerOf(overlay.Window.activeFocusItem);
                overlay.frames = overlay.frames.concat([frame]);
                overlay.frameCount += 1;
            }

            // The content item carries no ids (its assignment is deferred); what it shows are the popup's children.
            contentItem: Item {
                objectName: "sheetFrame"
                LayoutMirroring.enabled: overlay.mirrored
                LayoutMirroring.childrenInherit: true
            }
            Rectangle {
                visible: !frame.fullScreen
                anchors.fill: parent
                color: "#66000000"
                // The mouse's back button dismisses the sheet too, and goes no further to the page below it.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.BackButton
                    onClicked: frame.finishWith(undefined, false)
                    // The page behind a sheet does not scroll under it.
                    onWheel: wheel => wheel.accepted = true
                }
            }
            // Full screen: the page takes the whole rectangle; a press it leaves alone goes nowhere, the back
            // button dismisses it.
            Item {
                id: fullBody
                objectName: "fullScreenSheet"
                visible: frame.fullScreen
                anchors.fill: parent
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.BackButton
                    onClicked: mouse => { if (mouse.button === Qt.BackButton) frame.finishWith(undefined, false) }
                    onWheel: wheel => wheel.accepted = true
                }
            }
            // Desktop: 560 wide at most, 24 around the content, at most 85 % of the window high, centred (a tall
            // sheet stays a bottom sheet).
            // Compact: 640 wide at most, centred at the bottom, the drag handle's 48 above the content, 16 at its
            // sides and below it, as high as its content up to the full window; the content scrolls beyond that.
            Item {
                id: panel
                visible: !frame.fullScreen
                objectName: frame.fullScreen ? "" : frame.asDialog ? "sheetDialog" : "bottomSheet"
                readonly property real padTop: frame.asDialog ? 24 : 48
                readonly property real padSide: frame.asDialog ? 24 : 16
                readonly property real padBottom: frame.asDialog ? 24 : 16
                clip: true
                width: frame.asDialog ? Math.min(560, overlay.width - 48) : Math.min(640, overlay.width)
                height: frame.tall ? overlay.height * 0.85
                                   : Math.min(padTop + body.height + padBottom, frame.asDialog ? overlay.height * 0.85 : overlay.height)
                x: (overlay.width - width) / 2
                y: frame.asDialog ? (overlay.height - height) / 2 : overlay.height - height + drag.offset
                Rectangle {
                    objectName: "sheetBackground"
                    width: parent.width
                    // The bottom sheet's lower corners stay square: its rounded rectangle reaches below the clip.
                    height: parent.height + (frame.asDialog ? 0 : radius)
                    radius: 24
                    color: frame.asDialog ? UiTheme.dialogBackground : UiTheme.bottomSheetBackground
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.BackButton
                    onClicked: mouse => { if (mouse.button === Qt.BackButton) frame.finishWith(undefined, false) }
                    onWheel: wheel => wheel.accepted = true
                }
                // The drag handle; dragging the sheet down by it far enough dismisses the sheet.
                Item {
                    id: drag
                    visible: !frame.asDialog
                    property real offset: 0
                    width: parent.width
                    height: panel.padTop
                    Rectangle {
                        objectName: "sheetHandle"
                        width: 36; height: 4; radius: 2
                        color: UiTheme.bottomSheetHandle
                        anchors.centerIn: parent
                    }
                    DragHandler {
                        enabled: !frame.asDialog
                        target: null
                        xAxis.enabled: false
                        onTranslationChanged: drag.offset = Math.max(0, translation.y)
                        onActiveChanged: if (!active) {
                            if (drag.offset > panel.height / 3) frame.finishWith(undefined, false);
                            else drag.offset = 0;
                        }
                    }
                }
                // Content taller than the frame scrolls inside it.
                Flickable {
                    id: flick
                    objectName: "sheetScroll"
                    anchors.fill: parent
                    anchors.leftMargin: panel.padSide
                    anchors.rightMargin: panel.padSide
                    anchors.topMargin: panel.padTop
                    anchors.bottomMargin: panel.padBottom
                    contentWidth: width
                    contentHeight: body.height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Item { id: body; width: flick.width; height: childrenRect.height }

                    // The control with the keyboard comes into view (Tab to a sheet's Send button below the fold).
                    Connections {
                        target: overlay.Window.window
                        function onActiveFocusItemChanged(): void {
                            OverlayRules.reveal(flick, body, overlay.Window.activeFocusItem);
                        }
                    }
                }
            }
        }
    }

    CoverPicture {
        parent: overlay.behind !== null ? overlay.behind.parent : overlay
        item: overlay.behind
        active: overlay.frameCount > 0 && overlay.visible
    }

    // The window's popup layer: the toast lies in it above the sheets, so an error of a sheet shows over it. It
    // is a plain item, not a popup: a press on it reaches whatever is under it.
    readonly property Item popupLayer: T.Overlay.overlay
    Item {
        id: toast
        objectName: "toastLayer"
        property int kind: SheetHost.Info
        property string message: ""
        property bool shown: false
        // The oldest waiting toast, or none.
        function next() {
            if (overlay.pendingToasts.length === 0) return;
            const t = overlay.pendingToasts.shift();
            message = t.message;
            kind = t.kind;
            opacity = 1;
            shown = true;
            place();
            timer.restart();
        }
        function leave() {
            timer.stop();
            shown = false;
            toastFade.restart();
        }
        // Across the host's foot, 16 from its edges, and above every shown bottom action bar of the window so
        // that the bar's fields and buttons stay in sight.
        function place() {
            const layer = toast.parent;
            const origin = OverlayRules.originIn(overlay, layer);
            toast.x = origin.x + 16;
            toast.width = Math.max(0, overlay.width - 32);
            const bottom = OverlayRules.barTop(overlay.Window.contentItem, layer, origin.y + overlay.height, toast);
            toast.y = Math.max(origin.y + 16, bottom - toast.height - 16);
        }
        parent: overlay.popupLayer !== null ? overlay.popupLayer : overlay
        z: 20
        visible: (shown || toastFade.running) && overlay.visible
        height: toastRow.implicitHeight + 28
        LayoutMirroring.enabled: overlay.mirrored
        LayoutMirroring.childrenInherit: true
        onHeightChanged: if (shown) place()

        Rectangle {
            objectName: "toast"
            readonly property string message: toast.message
            anchors.fill: parent
            radius: 14
            color: UiTheme.inverseSurface
            // Screen readers announce an alert as it shows, and again when its text changes.
            Accessible.role: Accessible.AlertMessage
            Accessible.name: message
        }
        Row {
            id: toastRow
            x: 16
            y: 14
            width: parent.width - 32
            spacing: 12
            Text {
                objectName: "toastIcon"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.family: UiTheme.iconFamily
                Accessible.ignored: true
                font.pixelSize: 22
                color: toast.kind === SheetHost.Success ? UiTheme.success : toast.kind === SheetHost.Error ? UiTheme.danger : UiTheme.inversePrimary
                text: toast.kind === SheetHost.Success ? "\u{F05E0}" : toast.kind === SheetHost.Error ? "\u{F0028}" : "\u{F02FC}"
            }
            Text {
                objectName: "toastText"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 34
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: UiTheme.fontFamily
                font.pixelSize: 14
                color: UiTheme.onInverseSurface
                text: toast.message
            }
        }
        Timer { id: timer; interval: overlay.toastInterval; onTriggered: toast.leave() }
        NumberAnimation {
            id: toastFade
            target: toast
            property: "opacity"
            to: 0
            duration: Motion.of(200)
            onFinished: toast.next()
        }
    }
    onWidthChanged: if (toast.shown) toast.place()
    onHeightChanged: if (toast.shown) toast.place()
}
