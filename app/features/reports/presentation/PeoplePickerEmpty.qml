import QtQuick
import Kivora.Widgets
import Kivora.Reports

// Nobody matches the picker's search.
EmptyState {
    id: empty
    objectName: "peoplePickerNoMatch"
    property PeoplePickerState pickerState: null
    glyph: "\u{F0349}"
    title: empty.pickerState !== null ? empty.pickerState.noMatchTitle : ""
    message: empty.pickerState !== null ? empty.pickerState.noMatchBody : ""
}
