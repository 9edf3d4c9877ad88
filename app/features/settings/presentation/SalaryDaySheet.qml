import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// The salary day, stored on the account; a refusal shows a toast and keeps the sheet open.
SheetPage {
    id: sheet
    objectName: "salaryDaySheet"
    property SettingsSheetsModel model: SettingsSheetsModel {}
    Connections {
        target: sheet.model
        function onChosen(value: var): void { sheet.closeWith(value) }
    }
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        title: L10n.strings.salaryDaySetting
        message: L10n.strings.salaryDayHint

        SalaryDayGrid {
            width: parent.width
            days: sheet.model.salaryDayChoices
            onPicked: day => sheet.model.chooseSalaryDay(day)
        }
        Item { width: 1; height: 12 }
        InfoNote {
            objectName: "salaryDayNote"
            text: L10n.strings.salaryDayShortMonths
        }
    }
}
