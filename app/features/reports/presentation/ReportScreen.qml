import QtQuick
import Kivora.Data
import Kivora.L10n
import Kivora.Receipts
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Reports

// "/profile/reports/:report": one scrolling list (pull to refresh) of the statement's friend, the filter panel
// and the result (choose a friend, the rows, empty, error or loading), then "Made on" with the files' language;
// Share and Print below, enabled with content, each with its spinner.
Page {
    id: screen
    objectName: "reportScreen"
    property ReportScreenState model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    ReportScreenState {
        id: ownModel
        page: screen.pageContext
    }
    Component.onCompleted: screen.model.shown(screen)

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
        backName: "reportBack"
        onBackRequested: screen.backRequested()
    }

    RefreshWhenDraggable {
        anchors.top: topBar.bottom
        anchors.bottom: bar.top
        width: parent.width
        refreshAction: () => screen.model.refresh()

        SafeListView {
            id: list
            objectName: "reportList"
            model: screen.model.rows
            // The list makes these outside this file's context (a bound component would not load in Qt 6.4).
            // qmllint disable unqualified
            header: ReportScreenHeader {
                width: list.rowWidth
                model: screen.model
            }
            delegate: ReportRowDelegate {
                width: list.rowWidth
            }
            footer: ReportScreenFooter {
                width: list.rowWidth
                model: screen.model
            }
            // qmllint enable unqualified
        }
    }

    BottomActionBar {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        Row {
            width: parent.width
            spacing: 12
            AppButton {
                objectName: "reportShare"
                width: (parent.width - 12) / 2
                label: screen.model.shareLabel
                glyph: "\u{F0497}"
                variant: AppButton.Secondary
                busy: screen.model.busy === ReportScreenState.Sharing
                handler: screen.model.hasContent ? () => screen.model.share() : null
            }
            AppButton {
                objectName: "reportPrint"
                width: (parent.width - 12) / 2
                label: screen.model.printLabel
                glyph: "\u{F042A}"
                busy: screen.model.busy === ReportScreenState.Printing
                handler: screen.model.hasContent ? () => screen.model.print() : null
            }
        }
    }
}
