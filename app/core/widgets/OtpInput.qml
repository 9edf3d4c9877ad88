pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// A six-digit code in six boxes, left to right in every language (gaps of 8, 14 between the two groups of three),
// typed, pasted and tapped into one hidden text input over them. Digits of any script are taken; `completed`
// comes with a selection haptic each time the text reaches six digits. The active box and its blinking caret show
// only while the input has the keyboard; the caret stands still under reduced motion. One accessible text field
// named "6-digit code" whose value is the code; the error under the boxes.
Item {
    id: root
    objectName: "otpInput"
    property string text: ""
    property string errorText: ""
    property bool enabled: true
    readonly property int length: 6
    readonly property bool focused: input.activeFocus
    readonly property bool blinking: blink.running
    signal changed(string text)
    signal completed(string code)

    implicitWidth: 420
    implicitHeight: boxes.height + errorLine.height
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    function focusInput() { input.forceActiveFocus() }

    Item {
        id: boxes
        readonly property real boxWidth: Math.min(56, (width - 5 * 8 - 6) / 6)
        width: Math.min(420, root.width)
        height: 58
        anchors.horizontalCenter: parent.horizontalCenter

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: 6
                delegate: Item {
                    id: cell
                    required property int index
                    readonly property string digit: root.text.charAt(index)
                    readonly property bool active: input.activeFocus && index === Math.min(root.text.length, 5)
                    readonly property bool hasError: root.errorText.length > 0
                    width: boxes.boxWidth + (index < 5 ? (index === 2 ? 14 : 8) : 0)
                    height: 58
                    Accessible.ignored: true
                    Rectangle {
                        objectName: "otpBox" + cell.index
                        width: boxes.boxWidth
                        height: 58
                        radius: 12
                        color: cell.hasError ? Qt.rgba(Theme.colors.error.r, Theme.colors.error.g, Theme.colors.error.b, 0.06)
                                             : "transparent"
                        border.width: cell.active ? 1.8 : 1.2
                        border.color: cell.hasError ? Theme.colors.error
                                      : cell.active ? Theme.colors.primary
                                      : cell.digit.length === 0 ? Theme.kColors.cardBorder
                                      : Qt.rgba(Theme.colors.outline.r, Theme.colors.outline.g, Theme.colors.outline.b, 0.6)
                        Behavior on border.color { ColorAnimation { duration: Motion.of(200); easing.type: Easing.OutCubic } }
                        KText {
                            anchors.centerIn: parent
                            style: Theme.text.headlineSmall
                            color: Theme.colors.onSurface
                            text: cell.digit
                        }
                        Rectangle {
                            objectName: "otpCaret" + cell.index
                            visible: cell.active && cell.digit.length === 0
                            anchors.centerIn: parent
                            width: 2
                            height: 24
                            color: Theme.colors.primary
                            opacity: caretOpacity.value
                        }
                    }
                }
            }
        }

        TextInput {
            id: input
            objectName: "otpField"
            anchors.fill: parent
            color: "transparent"
            selectionColor: "transparent"
            selectedTextColor: "transparent"
            cursorVisible: false
            cursorDelegate: Item {}
            enabled: root.enabled
            focus: true
            maximumLength: 64  // a paste is cut to six digits by the formatter
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
            text: root.text
            Accessible.role: Accessible.EditableText
            Accessible.name: L10n.strings.otpFieldLabel
            Accessible.description: root.text
            onTextEdited: {
                const formatted = InputFormatters.otp(text, cursorPosition);
                if (formatted.text !== text) {
                    text = formatted.text;
                    text = Qt.binding(() => root.text);
                }
                cursorPosition = formatted.cursor;
                if (formatted.text === root.text) return;
                root.text = formatted.text;
                root.changed(formatted.text);
                if (formatted.text.length === root.length) {
                    Haptics.selection();
                    root.completed(formatted.text);
                }
            }
            onActiveFocusChanged: root.syncBlink()
        }
    }

    // The caret's opacity, 1 s each way while blinking.
    QtObject {
        id: caretOpacity
        property real value: 1
    }
    SequentialAnimation {
        id: blink
        loops: Animation.Infinite
        NumberAnimation { target: caretOpacity; property: "value"; from: 1; to: 0; duration: 1000 }
        NumberAnimation { target: caretOpacity; property: "value"; from: 0; to: 1; duration: 1000 }
    }
    function syncBlink() {
        if (input.activeFocus && !Motion.reduced) {
            if (!blink.running) blink.start();
        } else {
            blink.stop();
            caretOpacity.value = 1;
        }
    }
    Connections {
        target: Motion
        function onReducedChanged() { root.syncBlink() }
    }

    SmoothSize {
        id: errorLine
        anchors.top: boxes.bottom
        width: root.width
        Item {
            width: errorLine.width
            height: root.errorText.length > 0 ? errorText.implicitHeight + 8 : 0
            KText {
                id: errorText
                objectName: "otpError"
                visible: root.errorText.length > 0
                y: 8
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                style: Theme.text.bodySmall
                color: Theme.colors.error
                text: root.errorText
            }
        }
    }
}
