import QtQuick

// The root of every sheet the sheet host opens: as wide as the sheet's body and as high as its content. The sheet
// ends with closeWith(value) or dismiss(); failed(text) shows the text as an error toast and keeps it open.
FocusScope {
    id: page
    signal closeWith(var value)
    signal dismiss()
    signal failed(string text)
    // The dialog's name for screen readers; empty: the title of the sheet's body (the item named "sheetTitle").
    property string dialogTitle: ""
    width: parent ? parent.width : 320
    height: implicitHeight
    focus: true
}
