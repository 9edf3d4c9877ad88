import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "/pq/:token": pays on opening, then shows what was recorded (with confetti when it cleared the debt) or why
// nothing was.
Page {
    id: screen
    objectName: "payByQrScreen"
    property PayByQrScreenModel model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    PayByQrScreenModel {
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
        title: L10n.strings.payByQrTitle
        canGoBack: screen.canGoBack
        backName: "payByQrBack"
        onBackRequested: screen.backRequested()
    }

    Item {
        id: body
        anchors.top: topBar.bottom
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        width: parent.width

        Shimmer {
            objectName: "payByQrPaying"
            visible: screen.model.appearance === PayByQrScreenModel.Paying
            anchors.centerIn: parent
            Column {
                spacing: 16
                SkeletonBox { anchors.horizontalCenter: parent.horizontalCenter; width: 96; height: 96; radius: 48 }
                SkeletonBox { anchors.horizontalCenter: parent.horizontalCenter; width: 200; height: 28; radius: 8 }
                SkeletonBox { anchors.horizontalCenter: parent.horizontalCenter; width: 160; height: 18; radius: 8 }
            }
        }

        Flickable {
            visible: screen.model.appearance === PayByQrScreenModel.Paid
            anchors.fill: parent
            clip: true
            contentHeight: Math.max(height, paid.implicitHeight + 48)
            boundsBehavior: Flickable.StopAtBounds
            PayByQrPaid {
                id: paid
                y: Math.max(24, (parent.height - implicitHeight) / 2)
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(body.width - 48, 420)
                model: screen.model
                shown: screen.model.appearance === PayByQrScreenModel.Paid
            }
        }

        EmptyState {
            objectName: "payByQrRefused"
            visible: screen.model.appearance === PayByQrScreenModel.Failed && screen.model.failureKnown
            anchors.fill: parent
            glyph: screen.model.failureGlyph
            title: screen.model.failureTitle
            message: screen.model.failureMessage
        }

        ErrorState {
            objectName: "payByQrError"
            visible: screen.model.appearance === PayByQrScreenModel.Failed && !screen.model.failureKnown
            anchors.fill: parent
            offline: screen.model.failureOffline
            title: screen.model.failureTitle
            message: screen.model.failureMessage
            retry: () => screen.model.pay()
        }

        // Over the whole view, catching no input.
        ConfettiBurst {
            anchors.fill: parent
            active: screen.model.appearance === PayByQrScreenModel.Paid && screen.model.settled
        }
    }

    BottomActionBar {
        id: bar
        visible: screen.model.appearance !== PayByQrScreenModel.Paying
        anchors.bottom: parent.bottom
        width: parent.width
        Row {
            id: buttons
            width: parent.width
            spacing: 12
            readonly property bool paidShown: screen.model.appearance === PayByQrScreenModel.Paid
            AppButton {
                objectName: "payByQrClose"
                visible: !buttons.paidShown
                width: parent.width
                variant: AppButton.Secondary
                label: L10n.strings.actionClose
                handler: () => screen.model.close()
            }
            AppButton {
                objectName: "payByQrReceipt"
                visible: buttons.paidShown
                width: (parent.width - 12) / 2
                variant: AppButton.Secondary
                glyph: Theme.glyph(Icon.ReceiptText)
                label: L10n.strings.receiptTitle
                handler: () => screen.model.openReceipt()
            }
            AppButton {
                objectName: "payByQrDone"
                visible: buttons.paidShown
                width: (parent.width - 12) / 2
                label: L10n.strings.stepDone
                handler: () => screen.model.close()
            }
        }
    }
}
