import QtQuick
import Kivora.Widgets

// A text field of a form bound to its FieldState: the state's label above it and as its name for screen readers,
// the state's error under it and as its accessible description. Enter hands the keyboard to the next field; on
// the form's `last` field it reports `done` instead (the form submits).
AppTextField {
    id: formField
    property bool last: false
    signal done()

    label: field !== null ? field.label : ""
    onSubmitted: {
        if (formField.last) {
            formField.done()
            return
        }
        const next = formField.input.nextItemInFocusChain(true)
        if (next !== null) next.forceActiveFocus(Qt.TabFocusReason)
    }
}
