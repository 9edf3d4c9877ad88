import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "Accept this debt?": the debt's summary, Accept and Cancel, and for an open account the other party's
// auto-accept switch. Accept closes with the switch's value (true for the other types), Cancel with none.
SheetPage {
    id: sheet
    objectName: "acceptDebtSheet"
    property string message: ""
    property bool openAccount: false
    property bool autoAcceptOn: false
    property string autoAcceptLabel: ""
    property string summaryTitle: ""
    property string typeLabel: ""
    property string typeName: ""
    property string principal: ""
    property list<string> labels
    property list<string> values

    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.acceptDebtTitle
        message: sheet.message
        DebtSummaryCard {
            width: parent.width
            title: sheet.summaryTitle
            typeLabel: sheet.typeLabel
            principal: sheet.principal
            labels: sheet.labels
            values: sheet.values
        }
        actions: [
            AppButton {
                objectName: "acceptConfirm"
                label: L10n.strings.actionAccept
                glyph: Theme.glyph(Icon.Check)
                variant: AppButton.Primary
                handler: () => sheet.closeWith(sheet.openAccount ? sheet.autoAcceptOn : true)
            },
            AppButton {
                objectName: "acceptCancel"
                label: L10n.strings.actionCancel
                variant: AppButton.Secondary
                handler: () => sheet.dismiss()
            },
            AutoAcceptSwitch {
                objectName: "accept-auto-accept"
                visible: sheet.openAccount
                width: parent ? parent.width : 320
                label: sheet.autoAcceptLabel
                value: sheet.autoAcceptOn
                onChangeRequested: v => sheet.autoAcceptOn = v
            }
        ]
    }
}
