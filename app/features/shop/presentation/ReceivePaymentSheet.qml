import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// "Receive payment": cash closes with false, the QR payment (when the debt allows it) with true; dismissed, the
// screen opens nothing.
SheetPage {
    id: sheet
    objectName: "receivePaymentSheet"
    property bool qrAllowed: false
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.shopReceivePayment
        SettingsGroup {
            width: parent.width
            SettingsTile {
                objectName: "shopReceiveCash"
                glyph: Theme.glyph(Icon.Cash)
                title: L10n.strings.shopReceiveCash
                subtitle: L10n.strings.shopReceiveCashHint
                handler: () => sheet.closeWith(false)
            }
            SettingsTile {
                objectName: "shopReceiveQr"
                visible: sheet.qrAllowed
                glyph: Theme.glyph(Icon.Qrcode)
                title: L10n.strings.receiveByQrAction
                handler: () => sheet.closeWith(true)
            }
        }
    }
}
