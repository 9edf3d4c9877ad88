import QtQuick

// A row inside a card: its slice of the card behind, its content 16 px in from the card's sides, and from the
// card's top and bottom on its first and last rows. `bodyHeight` is the content's height.
ReportRowBase {
    id: row
    required property bool cardFirst
    required property bool cardLast
    property real bodyHeight: 0
    default property alias content: body.data
    implicitHeight: row.bodyHeight + (row.cardFirst ? 16 : 0) + (row.cardLast ? 16 : 0)

    ReportCardSlice {
        anchors.fill: parent
        first: row.cardFirst
        last: row.cardLast
    }
    Item {
        id: body
        x: 16
        y: row.cardFirst ? 16 : 0
        width: row.width - 32
        height: row.bodyHeight
    }
}
