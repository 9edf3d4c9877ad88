import QtQuick
import Kivora.Data
import Kivora.L10n
import Kivora.Receipts
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "/receipts/:entryId": the receipt as printed paper (300 wide for 80 mm, 520 for A4), the error view, or a
// shimmering block; below the paper the PDF options and Share, Save and Print.
Page {
    id: screen
    objectName: "receiptScreen"
    property ReceiptScreenState model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    ReceiptScreenState {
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
        title: L10n.strings.receiptTitle
        canGoBack: screen.canGoBack
        backName: "receiptBack"
        onBackRequested: screen.backRequested()
    }

    Flickable {
        id: scroll
        objectName: "receiptScroll"
        visible: screen.model.appearance === ReceiptScreenState.Loaded
        anchors.top: topBar.bottom
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        width: parent.width
        clip: true
        contentHeight: paperBox.height + 32
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: paperBox
            objectName: "receiptPaperBox"
            y: 16
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(scroll.width - 32, screen.model.paperWidth)
            height: paper.implicitHeight
            Behavior on width { NumberAnimation { duration: Motion.of(250); easing.type: Easing.OutCubic } }
            ReceiptPaper {
                id: paper
                width: parent.width
                content: screen.model.paper
            }
        }
    }

    ErrorState {
        objectName: "receiptError"
        visible: screen.model.appearance === ReceiptScreenState.Failed
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        offline: screen.model.errorOffline
        title: screen.model.errorTitle
        message: screen.model.errorMessage
        retry: () => screen.model.retry()
    }

    Shimmer {
        objectName: "receiptLoading"
        visible: screen.model.appearance === ReceiptScreenState.Loading
        anchors.top: topBar.bottom
        anchors.topMargin: 16
        x: 16
        SkeletonBox { width: screen.width - 32; height: 460; radius: 16 }
    }

    BottomActionBar {
        id: bar
        visible: screen.model.appearance === ReceiptScreenState.Loaded
        anchors.bottom: parent.bottom
        width: parent.width
        Column {
            width: parent.width
            spacing: 12
            PdfOptions {
                width: parent.width
                format: screen.model.format
                language: screen.model.language
                onFormatPicked: format => screen.model.setFormat(format)
                onLanguagePicked: code => screen.model.setLanguage(code)
            }
            Row {
                width: parent.width
                spacing: 12
                AppButton {
                    objectName: "receiptShare"
                    width: (parent.width - 24) / 3
                    label: L10n.strings.pdfShare
                    glyph: Theme.glyph(Icon.ShareVariant)
                    variant: AppButton.Secondary
                    handler: screen.model.busy ? null : () => screen.model.share()
                }
                AppButton {
                    objectName: "receiptSave"
                    width: (parent.width - 24) / 3
                    label: L10n.strings.pdfSave
                    glyph: Theme.glyph(Icon.ContentSave)
                    variant: AppButton.Secondary
                    handler: screen.model.busy ? null : () => screen.model.save()
                }
                AppButton {
                    objectName: "receiptPrint"
                    width: (parent.width - 24) / 3
                    label: L10n.strings.pdfPrint
                    glyph: Theme.glyph(Icon.Printer)
                    busy: screen.model.busy
                    handler: () => { if (!screen.model.busy) screen.model.print() }
                }
            }
        }
    }
}
