import QtQuick
import Kivora.Ui

// Sheets and toasts above everything: a sheet is a centred dialog at 900 px and more, a bottom sheet below;
// one toast at a time, 4 s each, a new one cutting the shown one short.
Item {
    id: overlay
    objectName: "overlayHost"
    property var host: null          // fw::SheetHost
    property bool desktop: width >= 900
    property var sheets: []

    Connections {
        target: overlay.host
        function onOpenRequested(id, component, properties) {
            const c = Qt.createComponent(component);
            if (c.status !== Component.Ready) {
                console.warn("cannot open sheet", component, c.errorString());
                overlay.host.finishDismissed(id);
                return;
            }
            const frame = sheetFrame.createObject(overlay, {sheetId: id});
            const props = Object.assign({}, properties);
            const content = c.createObject(frame.contentParent, props);
            frame.content = content;
            if (content.closeWith !== undefined) content.closeWith.connect(v => frame.close(v));
            if (content.dismiss !== undefined) content.dismiss.connect(() => frame.close(undefined));
            if (content.failed !== undefined) content.failed.connect(t => { if (!frame.closed) toast.show(t, 1); });
        }
        function onToastRequested(message, kind) { toast.show(message, kind) }
    }

    Component {
        id: sheetFrame
        Item {
            id: frame
            objectName: "sheetFrame"
            property int sheetId: 0
            property var content: null
            property alias contentParent: body
            property bool closed: false
            // Whatever had the keyboard before the sheet gets it back when the sheet goes.
            property Item returnFocus: null
            anchors.fill: parent
            z: 10
            function close(value) {
                if (closed) return;
                closed = true;
                if (value === undefined) overlay.host.finishDismissed(sheetId);
                else overlay.host.finish(sheetId, value);
                if (returnFocus) returnFocus.forceActiveFocus();
                frame.destroy();
            }
            Rectangle {
                anchors.fill: parent
                color: "#66000000"
                // The mouse's back button dismisses the sheet too, and goes no further to the page below it.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.BackButton
                    onClicked: frame.close(undefined)
                }
            }
            // Desktop: 560 wide at most, 24 around the content, at most 85 % of the window high, centred.
            // Compact: 640 wide at most, centred at the bottom, the drag handle's 48 above the content, 16 at its
            // sides and below it, as high as its content up to the full window; the content scrolls beyond that.
            Item {
                id: panel
                objectName: overlay.desktop ? "sheetDialog" : "bottomSheet"
                readonly property real padTop: overlay.desktop ? 24 : 48
                readonly property real padSide: overlay.desktop ? 24 : 16
                readonly property real padBottom: overlay.desktop ? 24 : 16
                clip: true
                width: overlay.desktop ? Math.min(560, overlay.width - 48) : Math.min(640, overlay.width)
                height: Math.min(padTop + body.height + padBottom, overlay.desktop ? overlay.height * 0.85 : overlay.height)
                x: (overlay.width - width) / 2
                y: overlay.desktop ? (overlay.height - height) / 2 : overlay.height - height + drag.offset
                Rectangle {
                    objectName: "sheetBackground"
                    width: parent.width
                    // The bottom sheet's lower corners stay square: its rounded rectangle reaches below the clip.
                    height: parent.height + (overlay.desktop ? 0 : radius)
                    radius: 24
                    color: overlay.desktop ? UiTheme.dialogBackground : UiTheme.bottomSheetBackground
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.BackButton
                    onClicked: mouse => { if (mouse.button === Qt.BackButton) frame.close(undefined) }
                }
                // The drag handle; dragging the sheet down by it far enough dismisses the sheet.
                Item {
                    id: drag
                    visible: !overlay.desktop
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
                        id: dragHandler
                        enabled: !overlay.desktop
                        target: null
                        xAxis.enabled: false
                        onTranslationChanged: drag.offset = Math.max(0, translation.y)
                        onActiveChanged: if (!active) {
                            if (drag.offset > panel.height / 3) frame.close(undefined);
                            else drag.offset = 0;
                        }
                    }
                }
                Flickable {
                    id: flick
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
                }
            }
            Keys.onEscapePressed: close(undefined)
            Component.onCompleted: {
                returnFocus = overlay.Window.activeFocusItem;
                forceActiveFocus();
            }
        }
    }

    Rectangle {
        id: toast
        objectName: "toast"
        property int kind: 2
        property string message: ""
        function show(text, k) {
            message = text;
            kind = k;
            visible = true;
            timer.restart();
        }
        visible: false
        z: 20
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: row.implicitHeight + 28
        radius: 14
        color: UiTheme.inverseSurface
        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
            spacing: 12
            Text {
                objectName: "toastIcon"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.family: UiTheme.iconFamily
                font.pixelSize: 22
                color: toast.kind === 0 ? UiTheme.success : toast.kind === 1 ? UiTheme.danger : UiTheme.inversePrimary
                text: toast.kind === 0 ? "\u{F05E0}" : toast.kind === 1 ? "\u{F0028}" : "\u{F02FC}"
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
        Timer { id: timer; interval: 4000; onTriggered: toast.visible = false }
    }
}
