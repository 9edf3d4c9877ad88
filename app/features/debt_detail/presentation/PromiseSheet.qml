pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "When will you pay?": the date chips, the date field, the optional amount and note, the held error and
// "Save promise" (off without a date).
SheetPage {
    id: sheet
    objectName: "promiseSheet"
    property PromiseSheetModel model: null
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onCloseRequested(): void { sheet.closeWith(true) }
    }

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.model.title
        message: sheet.model.message
        Column {
            width: parent.width
            spacing: 16
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: sheet.model.chipLabels
                    delegate: ChoicePill {
                        required property string modelData
                        required property int index
                        objectName: "promiseChip_" + index
                        label: modelData
                        selected: sheet.model.selectedChip === index
                        handler: () => sheet.model.chooseChip(index)
                    }
                }
            }
            DateField {
                objectName: "promise-date"
                width: parent.width
                model: sheet.model.date
            }
            AmountField {
                objectName: "promise-amount"
                width: parent.width
                model: sheet.model.amount
            }
            AppTextField {
                objectName: "promise-note"
                width: parent.width
                field: sheet.model.note
                label: sheet.model.note.label
                prefixGlyph: Theme.glyph(Icon.NoteOutline)
                maximumLength: 140
            }
            InlineError {
                visible: sheet.model.generalError.length > 0
                width: parent.width
                message: sheet.model.generalError
            }
        }
        actions: [
            AppButton {
                objectName: "promiseSave"
                width: parent ? parent.width : 320
                glyph: Theme.glyph(Icon.CalendarClock)
                label: L10n.strings.promiseSave
                busy: sheet.model.busy
                enabled: sheet.model.canSave
                handler: () => sheet.model.save()
            }
        ]
    }
}
