import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The kit's form parts on one page, for the screen fixtures and the screenshots: text fields with a help line, a
// validator's error and a server error, the password field, the resend line in its three states, an inline error.
Rectangle {
    id: gallery
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Flow {
        x: 16
        y: 16
        width: gallery.width - 32
        spacing: 16
        flow: Flow.TopToBottom
        height: gallery.height - 32

        AppTextField {
            width: Math.min(380, gallery.width - 32)
            label: L10n.strings.fieldPhone
            hint: "750 123 4567"
            helpText: L10n.strings.validationPasswordRule
            prefixGlyph: Theme.glyph(Icon.EmailOutline)
        }
        AppTextField {
            width: Math.min(380, gallery.width - 32)
            label: L10n.strings.fieldPhone
            errorText: L10n.strings.validationEmail
            text: "sara@"
        }
        AppTextField {
            width: Math.min(380, gallery.width - 32)
            label: L10n.strings.fieldPhone
            errorText: L10n.strings.errorTooManyRequests(30)
            text: "sara@example.com"
            leftToRight: true
        }
        PasswordField {
            width: Math.min(380, gallery.width - 32)
            label: L10n.strings.showPassword
            text: "secret-42"
        }
        ResendTimer {
            width: Math.min(380, gallery.width - 32)
            deadline: Date.now() + 42000
        }
        ResendTimer {
            width: Math.min(380, gallery.width - 32)
            deadline: null
        }
        ResendTimer {
            width: Math.min(380, gallery.width - 32)
            deadline: null
            sending: true
        }
        InlineError {
            width: Math.min(380, gallery.width - 32)
            message: L10n.strings.errorNetwork
        }
    }
}
