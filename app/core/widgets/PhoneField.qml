import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// An Iraqi mobile number: the fixed bold "+964" with a thin divider on the left in every language, the ten local
// digits typed after it and grouped as "750 123 4567" on every edit, left to right and left aligned. The host sends
// PhoneField.toE164 of the text.
AppTextField {
    id: root
    objectName: "phoneField"
    label: L10n.strings.fieldPhone
    // An example, isolated left to right so its groups keep their order with Arabic-Indic digits.
    hint: L10n.format.digits("\u2066750 123 4567\u2069")
    leftToRight: true
    autofillHint: "telephoneNumberNational"
    rowLeftToRight: true
    formatter: (text, cursor) => InputFormatters.iraqiPhone(text, cursor)

    prefix: Row {
        spacing: 12
        height: 24
        KText {
            objectName: "phonePrefix"
            anchors.verticalCenter: parent.verticalCenter
            style: Theme.text.bodyLarge
            weight: Font.Bold
            color: Theme.colors.onSurface
            text: "+964"
        }
        Rectangle {
            width: 1
            height: 24
            color: Theme.colors.outlineVariant
        }
    }
}
