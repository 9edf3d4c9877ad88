import QtQuick

// The root of every sheet the sheet host opens: as wide as the sheet's body and as high as its content. The sheet
// ends with closeWith(value) or dismiss(); failed(text) shows the text as an error toast and keeps it open.
FocusScope {
    id: page
    signal closeWith(var value)
    signal dismiss()
    signal failed(string text)
    width: parent ? parent.width : 320
    height: implicitHeight
    focus: true
}
