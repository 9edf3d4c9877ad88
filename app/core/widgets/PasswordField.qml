import QtQuick
import QtQuick.Templates as T
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// A text field for a password: the password icon in front, the text hidden until the eye button shows it
// ("Show password" / "Hide password" as its tooltip and name). It starts hidden every time it is made.
AppTextField {
    id: root
    // Asks for a new password (autofill "newPassword", else "password").
    property bool newPassword: false
    property bool passwordVisible: false

    obscured: !passwordVisible
    prefixGlyph: Theme.glyph(Icon.LockOutline)
    autofillHint: newPassword ? "newPassword" : "password"
    suffix: T.Button {
        id: eye
        objectName: "passwordToggle"
        readonly property string tip: root.passwordVisible ? L10n.strings.hidePassword : L10n.strings.showPassword
        implicitWidth: 40
        implicitHeight: 40
        focusPolicy: Qt.TabFocus
        Accessible.name: tip
        contentItem: Text {
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.iconFontFamily
            Accessible.ignored: true
            font.pixelSize: 22
            color: Theme.components.input.iconColor
            text: root.passwordVisible ? Theme.glyph(Icon.EyeOffOutline) : Theme.glyph(Icon.EyeOutline)
        }
        background: Rectangle {
            radius: 20
            color: eye.hovered || eye.visualFocus ? Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g,
                                                            Theme.colors.onSurface.b, 0.08) : "transparent"
        }
        onClicked: root.passwordVisible = !root.passwordVisible
        T.ToolTip {
            objectName: "passwordToolTip"
            parent: eye
            visible: eye.hovered || eye.visualFocus
            delay: 500
            text: eye.tip
            y: -implicitHeight - 4
            padding: 8
            contentItem: Text {
                textFormat: Text.PlainText
                font: Theme.text.bodySmall.font
                color: Theme.colors.onInverseSurface
                text: eye.tip
            }
            background: Rectangle { radius: 6; color: Theme.colors.inverseSurface }
        }
    }
}
