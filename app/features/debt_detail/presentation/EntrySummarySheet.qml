import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "Accept this payment?" / "Accept this added debt?": the entry's summary, then Accept ("confirm") and Reject
// ("reject", the reason follows).
SheetPage {
    id: sheet
    objectName: "entrySummarySheet"
    property string title: ""
    property string message: ""
    property string sentence: ""
    property string flowGlyph: ""
    property color flowBackground
    property color flowForeground
    property string amount: ""
    property color amountColor
    property string discountLine: ""
    property list<string> labels
    property list<string> values

    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.title
        message: sheet.message
        EntrySummaryCard {
            width: parent.width
            sentence: sheet.sentence
            flowGlyph: sheet.flowGlyph
            flowBackground: sheet.flowBackground
            flowForeground: sheet.flowForeground
            amount: sheet.amount
            amountColor: sheet.amountColor
            discountLine: sheet.discountLine
            labels: sheet.labels
            values: sheet.values
        }
        actions: [
            AppButton {
                objectName: "entryAnswerConfirm"
                label: L10n.strings.actionConfirm
                glyph: Theme.glyph(Icon.Check)
                variant: AppButton.Primary
                handler: () => sheet.closeWith("confirm")
            },
            AppButton {
                objectName: "entryAnswerReject"
                label: L10n.strings.actionReject
                variant: AppButton.Secondary
                handler: () => sheet.closeWith("reject")
            }
        ]
    }
}
