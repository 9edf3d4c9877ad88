import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Ui

// The salary day, stored on the account; a refusal shows a toast and keeps the sheet open.
SheetBody {
    id: sheet
    objectName: "salaryDaySheet"
    signal closeWith(var value)
    signal dismiss()
    signal failed(string text)
    property SettingsSheetsModel model: SettingsSheetsModel {}
    title: L10n.strings.salaryDaySetting
    message: L10n.strings.salaryDayHint

    SalaryDayGrid {
        width: parent.width
        selectedDay: sheet.model.salaryDay
        onPicked: day => sheet.model.chooseSalaryDay(day).then(error => {
            if (error.length === 0) sheet.closeWith(day);
            else sheet.failed(error === "errorUnknown" ? L10n.strings.errorUnknown : error);
        })
    }
    Item { width: 1; height: 8 }
    Rectangle {
        width: parent.width
        height: note.implicitHeight + 24
        radius: 12
        color: UiTheme.surface
        Row {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Text {
                textFormat: Text.PlainText
                font.family: UiTheme.iconFamily
                font.pixelSize: 18
                color: UiTheme.primary
                text: "\u{F02FC}"
            }
            Text {
                id: note
                width: parent.width - 30
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: UiTheme.fontFamily
                font.pixelSize: 13
                color: UiTheme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
                text: L10n.strings.salaryDayShortMonths
            }
        }
    }
}
