import QtQuick

// What every row of the report list has: its kind, what a screen reader says for it, and the list's row width.
// Nothing in a row is focusable or tappable.
Item {
    id: row
    required property string kind
    required property string spoken
    // The report list's width less its 16 px sides.
    width: ListView.view ? ListView.view.width - 32 : 0
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: row.spoken
}
