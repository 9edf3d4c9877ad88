import QtQuick
import Kivora.Widgets

// A wrap of pills, 8 px apart and between lines.
ReportSliceRow {
    id: row
    required property list<string> items
    bodyHeight: pills.implicitHeight

    Flow {
        id: pills
        width: parent.width
        spacing: 8
        bottomPadding: 4
        Repeater {
            model: row.items
            delegate: Pill {
                required property string modelData
                label: modelData
            }
        }
    }
}
