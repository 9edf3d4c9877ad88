import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The six-digit code entry every code screen uses, over its screen's CodeEntryModel: the boxes, the WhatsApp hint
// for a code sent by WhatsApp, and the resend line (with the two channel buttons in place of the resend button
// when `channelChoices`). A resend goes through the model; the full code is the screen's (`completed`).
Column {
    id: root
    objectName: "codeEntry"
    property CodeEntryModel model: null
    property bool inputEnabled: true
    property bool channelChoices: false
    signal completed(string code)

    readonly property string channel: root.model !== null ? root.model.channel : ""
    readonly property bool resending: root.model !== null && root.model.resending
    readonly property var deadline: root.model !== null && root.model.resendDeadline > 0 ? root.model.resendDeadline : null

    width: parent ? parent.width : 420

    function focusInput() { otp.focusInput() }
    // A code step that fades in after an address step or a "send code" press: the digits typed next are the code.
    onVisibleChanged: if (visible) otp.focusInput()

    OtpInput {
        id: otp
        width: parent.width
        text: root.model !== null ? root.model.text : ""
        errorText: root.model !== null ? root.model.error : ""
        enabled: root.inputEnabled
        onChanged: (text) => { if (root.model !== null) root.model.edit(text) }
        onCompleted: (code) => root.completed(code)
        Component.onCompleted: otp.focusInput()
    }
    Item { visible: root.channel === "whatsapp"; width: 1; height: 8 }
    KText {
        objectName: "codeWhatsappHint"
        visible: root.channel === "whatsapp"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        text: L10n.strings.codeWhatsappHint
    }
    Item { width: 1; height: 8 }
    ResendTimer {
        objectName: "resendTimer"
        visible: !root.channelChoices
        width: parent.width
        deadline: root.deadline
        sending: root.resending
        onResend: if (root.model !== null) root.model.resend("")
    }
    ResendTimer {
        objectName: "channelResendTimer"
        visible: root.channelChoices
        width: parent.width
        deadline: root.deadline
        sending: root.resending
        ready: PhoneResendChoices {
            busy: root.resending
            onChosen: (channel) => { if (root.model !== null) root.model.resend(channel) }
        }
    }
}
