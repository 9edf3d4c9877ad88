pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Data
import Kivora.DebtDetail
import Kivora.Friends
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
    Revalidate {
        keys: ownModel.paneKeys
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
        IconAction {
            objectName: "debtDetailMore"
            visible: screen.model.hasMore
            diameter: 48
            glyph: Theme.glyph(Icon.DotsVertical)
            text: screen.model.moreTooltip
            onClicked: screen.model.showMore()
        }
    }

    // One view per state, each shown only in its own.
    Item {
        id: body
        anchors.top: topBar.bottom
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        width: parent.width
        readonly property int state_: screen.model.pageState

        DetailSkeleton {
            anchors.fill: parent
            visible: body.state_ === DebtDetailScreenModel.Skeleton
        }
        EmptyState {
            objectName: "debtNotFound"
            anchors.fill: parent
            visible: body.state_ === DebtDetailScreenModel.NotFound
            glyph: Theme.glyph(Icon.Numeric6)
            title: screen.model.notFoundTitle
            message: screen.model.notFoundBody
        }
        ErrorState {
            objectName: "debtError"
            anchors.fill: parent
            visible: body.state_ === DebtDetailScreenModel.Error
            offline: screen.model.errorOffline
            title: screen.model.errorTitle
            message: screen.model.errorMessage
            retry: () => screen.model.retry()
        }
        DetailBody {
            anchors.fill: parent
            visible: body.state_ === DebtDetailScreenModel.Full
            model: screen.model
        }
    }

    DebtActionBar {
        id: bar
        visible: screen.model.showActionBar && screen.model.pageState === DebtDetailScreenModel.Full
        anchors.bottom: parent.bottom
        width: parent.width
        model: screen.model.actionBar
    }
}
