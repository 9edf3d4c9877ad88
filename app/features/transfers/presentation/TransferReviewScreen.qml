import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Transfers
import Kivora.Ui
import Kivora.Widgets

// "/debt-transfers/:id": the transfer offered to the user under pull to refresh, and Reject and Accept while it
// waits for their answer.
Page {
    id: screen
    objectName: "transferReviewScreen"
    property TransferReviewScreenModel model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    TransferReviewScreenModel {
        id: ownModel
        page: screen.pageContext
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    PageTopBar {
        id: topBar
        width: parent.width
        title: L10n.strings.transferReviewTitle
        canGoBack: screen.canGoBack
        backName: "transferReviewBack"
        onBackRequested: screen.backRequested()
    }

    ReadingWidth {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        RefreshWhenDraggable {
            visible: screen.model.appearance === TransferReviewScreenModel.Shown
            anchors.top: parent.top
            anchors.bottom: bar.visible ? bar.top : parent.bottom
            width: parent.width
            refreshAction: () => screen.model.refresh()
            TransferReviewBody {
                review: screen.model
            }
        }

        ErrorState {
            objectName: "transferReviewError"
            visible: screen.model.appearance === TransferReviewScreenModel.Failed
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            offline: screen.model.errorOffline
            title: screen.model.errorTitle
            message: screen.model.errorMessage
            retry: () => screen.model.retry()
        }

        BottomActionBar {
            id: bar
            visible: screen.model.answerable
            anchors.bottom: parent.bottom
            width: parent.width
            Row {
                width: parent.width
                spacing: 12
                AppButton {
                    objectName: "transfer-reject"
                    width: (parent.width - 12) / 2
                    variant: AppButton.Secondary
                    label: L10n.strings.rejectAction
                    enabled: !screen.model.busy
                    handler: () => screen.model.reject()
                }
                AppButton {
                    objectName: "transfer-accept"
                    width: (parent.width - 12) / 2
                    glyph: Theme.glyph(Icon.Check)
                    label: L10n.strings.acceptAction
                    busy: screen.model.busy
                    handler: () => { if (!screen.model.busy) screen.model.accept() }
                }
            }
        }
    }
}
