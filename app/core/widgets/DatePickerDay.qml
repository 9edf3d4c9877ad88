import QtQuick
import QtQuick.Controls
import Kivora.Theme
import Kivora.Widgets

// One day of the date dialog: the picker of its grid (the parent of the grid's contents) says whether it can be
// picked and whether it is chosen or inside the range.
AbstractButton {
    id: day
    required property var model
    readonly property DatePickerGrid grid: parent ? parent.parent as DatePickerGrid : null
    readonly property DatePickerModel picker: grid ? grid.picker : null
    readonly property date date: model.date
    readonly property bool inMonth: grid !== null && picker !== null && model.month === grid.month
    readonly property bool selectable: inMonth && picker.revision >= 0 && picker.isEnabled(date)
    readonly property bool chosen: inMonth && picker.revision >= 0 && picker.isSelected(date)
    readonly property bool between: inMonth && picker.revision >= 0 && picker.isInRange(date)
    objectName: "datePickerDay"
    enabled: selectable
    implicitHeight: 40
    text: inMonth ? picker.dayText(date) : ""
    Accessible.name: inMonth ? picker.dayLabel(date) : ""
    Accessible.selected: chosen
    background: Rectangle {
        radius: 20
        color: day.chosen ? Theme.colors.primary
             : day.between ? Theme.colors.primaryContainer : "transparent"
        border.width: day.inMonth && day.picker.isToday(day.date) && !day.chosen ? 1 : 0
        border.color: Theme.colors.primary
    }
    contentItem: Label {
        text: day.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontFamily
        font.pixelSize: 14
        color: day.chosen ? Theme.colors.onPrimary
             : day.selectable ? Theme.colors.onSurface : Theme.colors.outline
        opacity: day.inMonth ? 1 : 0
    }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: if (picker) picker.tap(date)
}
