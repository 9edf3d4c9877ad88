pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The calendar dialog of pickDate and pickDateRange: a header (the caller's help text), the month title with
// previous/next, the weekday letters and the month's days (outside the bounds disabled), then Cancel and Select.
// Closes with an ISO date, or a map with "start" and "end".
SheetPage {
    id: sheet
    objectName: "datePickerSheet"
    property bool rangeMode: false
    // ISO dates (yyyy-mm-dd); empty for none.
    property string first
    property string last
    property string initial
    property string initialStart
    property string initialEnd
    property string helpText
    dialogTitle: helpText
    readonly property DatePickerModel picker: picker

    implicitHeight: column.implicitHeight

    DatePickerModel {
        id: picker
        rangeMode: sheet.rangeMode
        first: sheet.first
        last: sheet.last
        initial: sheet.initial
        initialStart: sheet.initialStart
        initialEnd: sheet.initialEnd
        helpText: sheet.helpText
    }

    // Sunday first, as the weekday letters are.
    Component.onCompleted: {
        weekdays.locale = Qt.locale("en_US")
        grid.locale = Qt.locale("en_US")
    }

    Column {
        id: column
        width: sheet.width
        padding: 16
        spacing: 8

        Label {
            objectName: "datePickerHeader"
            width: column.width - 32
            text: picker.headerText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.colors.onSurfaceVariant
        }

        Item {
            width: column.width - 32
            height: 40
            Label {
                objectName: "datePickerMonth"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: picker.monthTitle
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.bold: true
                color: Theme.colors.onSurface
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                ToolButton {
                    objectName: "datePickerPrevious"
                    enabled: picker.canGoBack
                    // Each chevron points away from the month: to the start, which is the right in right to left.
                    text: L10n.rightToLeft ? Theme.glyph(Icon.ChevronRight) : Theme.glyph(Icon.ChevronLeft)
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 22
                    ToolTip.visible: hovered
                    ToolTip.text: picker.previousTooltip
                    Accessible.name: picker.previousTooltip
                    onClicked: picker.previousMonth()
                }
                ToolButton {
                    objectName: "datePickerNext"
                    enabled: picker.canGoForward
                    text: L10n.rightToLeft ? Theme.glyph(Icon.ChevronLeft) : Theme.glyph(Icon.ChevronRight)
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 22
                    ToolTip.visible: hovered
                    ToolTip.text: picker.nextTooltip
                    Accessible.name: picker.nextTooltip
                    onClicked: picker.nextMonth()
                }
            }
        }

        DayOfWeekRow {
            id: weekdays
            width: column.width - 32
            delegate: Label {
                required property int day
                text: sheet.picker.weekdayLetters[day % 7]
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Theme.colors.onSurfaceVariant
            }
        }

        DatePickerGrid {
            id: grid
            width: column.width - 32
            month: picker.month
            year: picker.year
            picker: picker
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            spacing: 8
            Button {
                objectName: "datePickerCancel"
                flat: true
                text: picker.cancelCaption
                Accessible.name: text
                // Return presses a focused button, as everywhere else in the app (a plain Button takes Space only).
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: sheet.dismiss()
            }
            Button {
                objectName: "datePickerSelect"
                highlighted: true
                enabled: picker.canConfirm
                text: picker.selectCaption
                Accessible.name: text
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: sheet.closeWith(picker.result())
            }
        }
    }
}
