import QtQuick
import QtQuick.Controls
import Kivora.Widgets

// The date dialog's month grid. Its days are made from their own file: the grid sets a context property on each
// day, which a day declared inside a bound component would refuse.
MonthGrid {
    id: grid
    objectName: "datePickerGrid"
    property DatePickerModel picker: null
    delegate: dayComponent
    readonly property Component dayComponent: Qt.createComponent("DatePickerDay.qml")
}
