pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme
import Kivora.Widgets

// A gallery of lists for looking at them: a filter bar over a grid of small list views, one per handle in
// `lists`, each titled with its entry of `titles`; the last list shows its body with a "Show more" footer.
Rectangle {
    id: root
    objectName: "listsPreview"
    property FilterBarModel filterBar: null
    property var lists: []
    property var titles: []
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // Made from files: a component declared here could not be loaded by the list's own loaders.
    readonly property Component rowComponent: Qt.createComponent("PreviewRow.qml")
    readonly property Component emptyComponent: Qt.createComponent("PreviewEmpty.qml")

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        FilterBar {
            width: parent.width
            model: root.filterBar
        }

        Grid {
            id: grid
            width: parent.width
            columns: root.width >= 900 ? 4 : 2
            spacing: 8
            Repeater {
                model: root.lists.length
                delegate: Rectangle {
                    id: cell
                    required property int index
                    width: (grid.width - (grid.columns - 1) * 8) / grid.columns
                    height: 250
                    radius: 8
                    color: "transparent"
                    border.color: Theme.colors.outlineVariant
                    clip: true
                    Label {
                        id: title
                        x: 8
                        y: 4
                        text: root.titles[cell.index] !== undefined ? root.titles[cell.index] : ""
                        font.pixelSize: 11
                        color: Theme.colors.onSurfaceVariant
                    }
                    PagedListView {
                        visible: cell.index < root.lists.length - 1
                        anchors.fill: parent
                        anchors.topMargin: title.height + 6
                        list: root.lists[cell.index] as PagedListHandle
                        delegate: root.rowComponent
                        empty: root.emptyComponent
                    }
                    PagedSliver {
                        visible: cell.index === root.lists.length - 1
                        y: title.height + 6
                        width: parent.width
                        list: root.lists[cell.index] as PagedListHandle
                        delegate: root.rowComponent
                        empty: root.emptyComponent
                        showMoreButton: true
                        skeletonCount: 2
                    }
                }
            }
        }
    }
}
