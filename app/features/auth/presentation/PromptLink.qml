import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A prompt in the muted body style followed by a bold text button, centred, on one line where it fits.
Item {
    id: root
    objectName: "promptLink"
    property string prompt: ""
    property string actionLabel: ""
    property var handler: null

    width: parent ? parent.width : 320
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, promptText.implicitWidth + spacing + action.implicitWidth)
        spacing: 2

        KText {
            id: promptText
            objectName: "promptText"
            height: action.height
            width: Math.min(implicitWidth, root.width)
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            text: root.prompt
        }
        AppButton {
            id: action
            objectName: "promptAction"
            variant: AppButton.Text
            expand: false
            label: root.actionLabel
            handler: root.handler
        }
    }
}
