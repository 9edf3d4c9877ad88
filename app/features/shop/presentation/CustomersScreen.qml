import QtQuick
import Kivora.Data
import Kivora.Friends
import Kivora.L10n
import Kivora.Lists
import Kivora.Shop
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "/friends/customers": the filter bar, the USD and IQD chips while sorted by balance, and the customers; the
// app bar's poster button opens the shop poster sheet.
Page {
    id: screen
    objectName: "customersScreen"
    property CustomersScreenModel model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    CustomersScreenModel {
        id: ownModel
        page: screen.pageContext
    }

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }

    PageTopBar {
        id: topBar
        width: parent.width
        title: screen.model.title
        canGoBack: screen.canGoBack
        backName: "customersBack"
        onBackRequested: screen.backRequested()
        IconAction {
            objectName: "shopPosterButton"
            diameter: 48
            glyph: Theme.glyph(Icon.QrcodeScan)
            text: screen.model.posterTooltip
            onClicked: screen.model.openPoster()
        }
    }

    ReadingWidth {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        PagedListView {
            objectName: "customersList"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            list: screen.model.list
            rowRole: "customer"
            // Rows leaving the view take the customers coming in: a row binds all it shows to its customer.
            reuseRows: true
            onRowActivated: (index) => screen.model.open(index)
            // The list's loaders make these, outside this file's context.
            // qmllint disable unqualified
            header: Component {
                Item {
                    implicitHeight: headerColumn.implicitHeight
                    Column {
                        id: headerColumn
                        x: 16
                        width: parent.width - 32
                        spacing: 8
                        FilterBar {
                            objectName: "customersFilterBar"
                            width: parent.width
                            model: screen.model.filterBar
                        }
                        Flow {
                            objectName: "customersChips"
                            visible: screen.model.showChips
                            width: parent.width
                            spacing: 8
                            bottomPadding: 8
                            Repeater {
                                model: ["USD", "IQD"]
                                delegate: ChoicePill {
                                    required property string modelData
                                    objectName: "currencyChip" + modelData
                                    label: modelData
                                    selected: screen.model.chosenCurrency === modelData
                                    handler: () => screen.model.chooseCurrency(modelData)
                                }
                            }
                        }
                    }
                }
            }
            delegate: Component { CustomerCell { model: screen.model } }
            empty: Component {
                EmptyState {
                    objectName: "customersEmpty"
                    glyph: Theme.glyph(Icon.Cart)
                    title: screen.model.emptyTitle
                    message: screen.model.emptyBody
                    actionLabel: screen.model.emptyAction
                    action: screen.model.searching ? null : () => screen.model.newDebt()
                }
            }
            // qmllint enable unqualified
        }
    }
}
