import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Theme

// The salary day, stored on the account; a refusal shows a toast and keeps the sheet open.
SheetBody {
    id: sheet
    objectName: "salaryDaySheet"
    property SettingsSheetsModel model: SettingsSheetsModel {}
    Connections {
        target: sheet.model
        function onChosen(value) { sheet.closeWith(value) }
    }
    title: L10n.strings.salaryDaySetting
    message: L10n.strings.salaryDayHint

    SalaryDayGrid {
        width: parent.width
        days: sheet.model.salaryDayChoices
        onPicked: day => sheet.model.chooseSalaryDay(day)
    }
    Item { width: 1; height: 12 }
    // The information note: primary container at 55 %, the icon, 8 px, the text.
    Rectangle {
        objectName: "salaryDayNote"
        width: parent.width
        height: note.implicitHeight + 24
        radius: 12
        color: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g, Theme.colors.primaryContainer.b, 0.55)
        Text {
            id: infoIcon
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.family: Theme.iconFontFamily
            font.pixelSize: 20
            color: Theme.colors.primary
            text: "\u{F02FD}"
        }
        Text {
            id: note
            anchors.left: infoIcon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Theme.text.bodyMedium.font
            color: Theme.colors.onPrimaryContainer
            text: L10n.strings.salaryDayShortMonths
        }
    }
}
