import QtQuick
import Kivora.Widgets
import Kivora.Reports
import Kivora.Theme

// Nobody matches the picker's search.
EmptyState {
    id: empty
    objectName: "peoplePickerNoMatch"
    property PeoplePickerState pickerState: null
    glyph: Theme.glyph(Icon.Magnify)
    title: empty.pickerState !== null ? empty.pickerState.noMatchTitle : ""
    message: empty.pickerState !== null ? empty.pickerState.noMatchBody : ""
}
