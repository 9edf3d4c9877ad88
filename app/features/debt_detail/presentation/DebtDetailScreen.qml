import QtQuick
import Kivora.Data
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// One debt in full, as the page at "/debts/:id" or as the desktop debts view's pane: the top bar, then the
// skeleton, the not-found view, the error view or the page (header, quick actions, read-only banner, info card,
// tabs and the tab's content) over the action bar.
Page {
    id: screen
    objectName: "debtDetailScreen"
    // The pane sets these; a routed page's model reads them from its page.
    property alias debtId: ownModel.debtId
    property alias entryId: ownModel.entryId
    property alias debtAtHand: ownModel.debtAtHand
    property alias initialTab: ownModel.initialTab
    // Only the pane closes: a close button instead of the back arrow.
    property alias closable: ownModel.closable
    // Fixtures hand in a model of their own.
    property DebtDetailScreenModel model: ownModel
    signal closed()

    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    DebtDetailScreenModel {
        id: ownModel
        page: screen.pageContext
        frameItem: screen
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
        objectName: "debtDetailTopBar"
        width: parent.width
        title: screen.model.title
        closable: screen.closable
        canGoBack: screen.canGoBack
        closeName: "debtDetailClose"
        backName: "debtDetailBack"
        onBackRequested: screen.backRequested()
        onCloseRequested: screen.closed()
    }

    Loader {
        id: body
        anchors.top: topBar.bottom
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        width: parent.width
        sourceComponent: screen.model.pageState === DebtDetailScreenModel.Full ? full
                       : screen.model.pageState === DebtDetailScreenModel.NotFound ? notFound
                       : screen.model.pageState === DebtDetailScreenModel.Error ? failed
                       : skeleton
    }

    DebtActionBar {
        id: bar
        visible: screen.model.showActionBar && screen.model.pageState === DebtDetailScreenModel.Full
        anchors.bottom: parent.bottom
        width: parent.width
        model: screen.model.actionBar
    }

    Component {
        id: skeleton
        DetailSkeleton {}
    }

    Component {
        id: notFound
        EmptyState {
            objectName: "debtNotFound"
            glyph: "\u{F0B3F}"
            title: screen.model.notFoundTitle
            message: screen.model.notFoundBody
        }
    }

    Component {
        id: failed
        ErrorState {
            objectName: "debtError"
            offline: screen.model.errorOffline
            title: screen.model.errorTitle
            message: screen.model.errorMessage
            retry: () => screen.model.retry()
        }
    }

    Component {
        id: full
        DetailBody {
            model: screen.model
        }
    }
}
