pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Lists
import Kivora.Photos
import Kivora.Widgets

// The photos tab: the debt's pictures as wrapping squares of 96, 8 apart, in the server's order. Stand-in until
// the photos feature brings its view with the "Where" filter and the viewer.
Flow {
    id: grid
    objectName: "debtPhotos"
    property PagedListHandle list: null
    spacing: 8

    Repeater {
        model: grid.list !== null ? grid.list.model : null
        delegate: Item {
            id: square
            required property string url
            width: 96
            height: 96
            AttachmentImage {
                anchors.fill: parent
                url: square.url
            }
        }
    }
}
