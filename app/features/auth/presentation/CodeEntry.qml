import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets
import Kivora.Auth

// The six-digit code entry every code screen uses: the boxes, the WhatsApp hint for a code sent by WhatsApp,
// and the resend line (with the two channel buttons in place of the resend button when `channelChoices`). The
// screen owns the code, the error, the deadline, the busy flag and the channel.
Column {
    id: root
    objectName: "codeEntry"
    property string text: ""
    property string errorText: ""
    property bool inputEnabled: true
    // Milliseconds since the epoch, null for none.
    property var resendDeadline: null
    property bool resending: false
    // "whatsapp", "sms" or empty for none.
    property string channel: ""
    property bool channelChoices: false
    signal edited(string text)
    signal completed(string code)
    signal resend()
    signal channelChosen(string channel)

    width: parent ? parent.width : 420

    function focusInput() { otp.focusInput() }
    // A code step that fades in after an address step or a "send code" press: the digits typed next are the code.
    onVisibleChanged: if (visible) otp.focusInput()

    OtpInput {
        id: otp
        width: parent.width
        text: root.text
        errorText: root.errorText
        enabled: root.inputEnabled
        onChanged: (text) => root.edited(text)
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
        deadline: root.resendDeadline
        sending: root.resending
        onResend: root.resend()
    }
    ResendTimer {
        objectName: "channelResendTimer"
        visible: root.channelChoices
        width: parent.width
        deadline: root.resendDeadline
        sending: root.resending
        ready: PhoneResendChoices {
            busy: root.resending
            onChosen: (channel) => root.channelChosen(channel)
        }
    }
}
