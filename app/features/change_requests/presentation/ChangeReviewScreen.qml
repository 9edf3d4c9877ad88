pragma ComponentBehavior: Bound
import QtQuick
import Kivora.ChangeRequests
import Kivora.Data
import Kivora.L10n
import Kivora.People
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// One change request at "/requests/:id": the header, how it ended, what it would change, the notes, and the
// answers the viewer may give; the loading line or the error view while there is no request at hand.
Page {
    id: screen
    objectName: "changeReviewScreen"
    // Fixtures hand in a model of their own.
    property ChangeReviewScreenModel model: ownModel

    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    ChangeReviewScreenModel {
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
        backName: "changeReviewBack"
        onBackRequested: screen.backRequested()
    }

    Item {
        id: body
        anchors.top: topBar.bottom
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        width: parent.width
        readonly property int state_: screen.model.pageState

        Shimmer {
            objectName: "changeReviewLoading"
            visible: body.state_ === ChangeReviewScreenModel.Skeleton
            x: 16
            y: 16
            width: 240
            height: 16
            Rectangle { width: 240; height: 16; radius: 8; color: Theme.kColors.shimmerBase }
        }
        ErrorState {
            objectName: "changeReviewError"
            anchors.fill: parent
            visible: body.state_ === ChangeReviewScreenModel.Error
            offline: screen.model.errorOffline
            title: screen.model.errorTitle
            message: screen.model.errorMessage
            retry: () => screen.model.retry()
        }
        RefreshWhenDraggable {
            anchors.fill: parent
            visible: body.state_ === ChangeReviewScreenModel.Shown
            refreshAction: () => screen.model.refresh()
            Flickable {
                id: flick
                objectName: "changeReviewList"
                anchors.fill: parent
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.DragAndOvershootBounds
                flickableDirection: Flickable.VerticalFlick
                clip: true
                ChangeReviewBody {
                    id: column
                    x: (flick.width - width) / 2
                    width: Math.min(flick.width - 32, 720)
                    model: screen.model
                }
            }
        }
    }

    BottomActionBar {
        id: bar
        objectName: "changeReviewBar"
        visible: screen.model.pageState === ChangeReviewScreenModel.Shown && screen.model.hasActionBar
        anchors.bottom: parent.bottom
        width: parent.width
        Row {
            id: buttons
            width: parent.width
            spacing: 12
            readonly property int shownCount: (screen.model.showCancel ? 1 : 0) + (screen.model.showReject ? 1 : 0)
                                              + (screen.model.showAccept ? 1 : 0)
            readonly property real cell: (width - (shownCount - 1) * 12) / Math.max(1, shownCount)
            AppButton {
                objectName: "crCancelRequest"
                visible: screen.model.showCancel
                width: buttons.cell
                variant: AppButton.Secondary
                enabled: !screen.model.busy
                label: L10n.strings.crCancel
                handler: () => screen.model.cancel()
            }
            AppButton {
                objectName: "crReject"
                visible: screen.model.showReject
                width: buttons.cell
                variant: AppButton.Secondary
                enabled: !screen.model.busy
                label: L10n.strings.actionReject
                handler: () => screen.model.reject()
            }
            AppButton {
                objectName: "crAccept"
                visible: screen.model.showAccept
                width: buttons.cell
                glyph: Theme.glyph(Icon.Check)
                busy: screen.model.busy
                label: L10n.strings.actionAccept
                handler: () => screen.model.accept()
            }
        }
    }
}
