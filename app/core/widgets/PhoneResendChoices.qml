import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The next code's channel once the countdown is over: WhatsApp or SMS, whatever the switches say; a spinner
// alone while a resend runs.
Item {
    id: root
    objectName: "phoneResendChoices"
    property bool busy: false
    signal chosen(string channel)

    implicitWidth: busy ? 18 : row.implicitWidth
    implicitHeight: busy ? 18 : row.implicitHeight
    width: implicitWidth
    height: implicitHeight

    Spinner {
        objectName: "resendChoicesSpinner"
        visible: root.busy
        anchors.centerIn: parent
        width: 18
        height: 18
        stroke: 2
        color: Theme.colors.primary
    }
    Row {
        id: row
        visible: !root.busy
        spacing: 8
        AppButton {
            objectName: "resend-whatsapp"
            variant: AppButton.Text
            expand: false
            glyph: Theme.glyph(Icon.Whatsapp)
            label: L10n.strings.codeResendWhatsapp
            handler: () => root.chosen("whatsapp")
        }
        AppButton {
            objectName: "resend-sms"
            variant: AppButton.Text
            expand: false
            glyph: Theme.glyph(Icon.MessageText)
            label: L10n.strings.codeSendSms
            handler: () => root.chosen("sms")
        }
    }
}
