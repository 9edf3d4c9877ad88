import QtQuick
import Kivora.ChangeRequests
import Kivora.Data
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "/requests": "Received" and "Sent", the filters of the shown list, then its requests (or the empty view, which
// keeps the filters above it); a request opens its review.
Page {
    id: screen
    objectName: "requestsScreen"
    // Fixtures hand in a model of their own.
    property RequestsScreenModel model: ownModel

    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    RequestsScreenModel {
        id: ownModel
        page: screen.pageContext
    }

    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    PageTopBar {
        id: topBar
        width: parent.width
        title: screen.model.title
        canGoBack: screen.canGoBack
        backName: "requestsBack"
        onBackRequested: screen.backRequested()
    }

    ReadingWidth {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Column {
            id: head
            anchors.top: parent.top
            x: 16
            width: parent.width - 32
            spacing: 8
            SegmentedToggle {
                objectName: "requestsTabs"
                width: parent.width
                options: [{value: "incoming", label: L10n.strings.requestsIncoming, glyph: Theme.glyph(Icon.ArrowBottomLeftThick)},
                          {value: "outgoing", label: L10n.strings.requestsOutgoing, glyph: Theme.glyph(Icon.ArrowTopRightThick)}]
                selected: screen.model.tab
                onChangeRequested: value => screen.model.chooseTab(value)
            }
            FilterBar {
                objectName: "requestsFilters"
                width: parent.width
                model: screen.model.filterBar
            }
        }

        PagedListView {
            objectName: "requestsList"
            anchors.top: head.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            list: screen.model.list
            rowRole: "entry"
            // A tile binds all it shows to its row: the rows scrolled out take the requests coming in.
            reuseRows: true
            // The list's loaders make these, outside this file's context.
            // qmllint disable unqualified
            delegate: Component {
                ChangeRequestTile {
                    onOpened: requestId => screen.model.open(requestId)
                }
            }
            empty: Component {
                EmptyState {
                    objectName: "requestsEmpty"
                    glyph: screen.model.emptyGlyph
                    title: screen.model.emptyTitle
                    message: screen.model.emptyBody
                }
            }
            // qmllint enable unqualified
            onRowActivated: (index, cell) => screen.model.open(cell.rowItem.row.requestId)
        }
    }
}
