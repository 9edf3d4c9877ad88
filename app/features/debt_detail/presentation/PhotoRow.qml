pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Images
import Kivora.L10n
import Kivora.Photos
import Kivora.Widgets

// One row of the photos tab in the page's list: its tiles (at most 128 wide, 8 apart, 12 px corners), 8 below
// them. A tap opens the viewer on every photo loaded so far, at the tile's place. Rows leaving the view are
// reused for the rows coming in: everything a tile shows is bound to `tiles`.
Item {
    id: row
    objectName: "photoRow"
    required property PhotosViewModel owner
    required property attachmentList tiles
    required property int firstIndex
    required property int columns
    // Out of the list's view the row's accessible parts are transparent (WidgetRules.rowInView); its parent is the
    // view's content item, which stands at minus the view's offset.
    readonly property bool inView: ListView.view === null || parent === null
                                   || WidgetRules.rowInView(y, height, -parent.y, ListView.view.height)
    width: ListView.view !== null ? Math.min(ListView.view.width - 32, 720) : 0
    x: ListView.view !== null ? (ListView.view.width - width) / 2 : 0
    readonly property real tileSide: Math.floor((width - (columns - 1) * 8) / columns)
    height: tileSide + 8
    // A row kept for reuse is out of the scene until the view gives it its next photos.
    ListView.onPooled: visible = false
    ListView.onReused: visible = true

    Row {
        width: row.width
        spacing: 8
        // A tile for every column, those past the row's photos hidden: a page that completes the last row, or
        // a reused row with fewer photos, makes no tiles anew.
        Repeater {
            model: row.columns
            delegate: PhotoTile {
                id: tile
                required property int index
                visible: index < row.tiles.count
                opacity: row.inView ? 1 : 0
                readonly property attachmentRow photo: row.tiles.at(index)
                readonly property int photoIndex: row.firstIndex + index
                objectName: "photoTile-" + photo.id
                width: row.tileSide
                height: row.tileSide
                cornerRadius: 12
                attachment: tile.photo
                text: L10n.strings.photoNumber(photoIndex + 1)
                onClicked: PhotoViewer.open(row.owner.loaded(), tile.photoIndex, () => row.owner.refresh())
                onExpired: row.owner.refresh()
            }
        }
    }
}
