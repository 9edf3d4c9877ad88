pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Theme

// The PIN pad: "1" "2" "3", "4" "5" "6", "7" "8" "9", then the leading slot, "0" and delete, each row with 4 above
// and below. At most 320 wide and always left to right. Keys are 72 when the window is at least 720 high, else 60.
// Digit keys show shaped digits and pass the plain ASCII digit to digitHandler. On a keyboard the pad (or any of
// its keys) takes the digits 0-9, Backspace deletes and Return goes to submitHandler.
FocusScope {
    id: pad
    objectName: "pinPad"
    property var digitHandler: null
    property var deleteHandler: null
    property var submitHandler: null
    // A key shown in the slot left of "0", scaled down to fit.
    property Component leading: null
    property bool padEnabled: true
    readonly property real keySize: Window.height >= 720 ? 72 : 60

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    implicitWidth: 320
    implicitHeight: grid.height
    focus: true

    Keys.onPressed: (event) => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
            pad.press(String(event.key - Qt.Key_0))
        } else if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) {
            pad.remove()
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            const run = pad.submitHandler
            if (!pad.padEnabled || typeof run !== "function") return
            run()
        } else {
            return
        }
        event.accepted = true
    }

    function press(d) {
        if (!pad.padEnabled) return
        Haptics.selection()
        const run = pad.digitHandler
        if (typeof run === "function") run(d)
    }
    function remove() {
        if (!pad.padEnabled) return
        const run = pad.deleteHandler
        if (typeof run === "function") run()
    }

    Grid {
        id: grid
        width: Math.min(pad.width, 320)
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 3

        Repeater {
            model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "lead", "0", "del"]
            delegate: Item {
                id: cell
                required property string modelData
                width: grid.width / 3
                height: pad.keySize + 8

                PadKey {
                    visible: cell.modelData !== "lead"
                    anchors.centerIn: parent
                    objectName: cell.modelData === "del" ? "padDelete" : "padKey" + cell.modelData
                    size: pad.keySize
                    enabled: pad.padEnabled
                    label: cell.modelData === "del" ? "" : L10n.format.digits(cell.modelData)
                    glyph: cell.modelData === "del" ? Theme.glyph(Icon.BackspaceOutline) : ""
                    spokenLabel: cell.modelData === "del" ? L10n.strings.keypadDelete : cell.modelData
                    handler: () => cell.modelData === "del" ? pad.remove() : pad.press(cell.modelData)
                }
                Item {
                    visible: cell.modelData === "lead"
                    anchors.centerIn: parent
                    width: pad.keySize
                    height: pad.keySize
                    Loader {
                        id: leadingLoader
                        objectName: "padLeading"
                        anchors.centerIn: parent
                        active: cell.modelData === "lead" && pad.leading !== null
                        sourceComponent: pad.leading
                        scale: leadingLoader.width > pad.keySize ? pad.keySize / leadingLoader.width : 1
                    }
                }
            }
        }
    }
}
