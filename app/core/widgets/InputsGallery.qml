import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The phone field and the code input in their states, for the screen fixtures and the screenshots.
Rectangle {
    id: gallery
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Flow {
        x: 16
        y: 16
        width: gallery.width - 32
        height: gallery.height - 32
        flow: Flow.TopToBottom
        spacing: 16
        PhoneField { width: Math.min(380, gallery.width - 32) }
        PhoneField { width: Math.min(380, gallery.width - 32); text: "750 123 4567" }
        PhoneField {
            width: Math.min(380, gallery.width - 32)
            text: "650 123"
            errorText: L10n.strings.validationPhone
        }
        OtpInput { width: Math.min(380, gallery.width - 32) }
        OtpInput { width: Math.min(380, gallery.width - 32); text: "123" }
        OtpInput { width: Math.min(380, gallery.width - 32); text: "123456"; errorText: L10n.strings.errorUnknown }
        OtpInput { width: Math.min(380, gallery.width - 32); text: "123456" }
    }
}
