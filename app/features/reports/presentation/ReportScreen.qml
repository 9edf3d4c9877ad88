pragma ComponentBehavior: Bound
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
            header: Column {
                id: head
                width: list.rowWidth
                spacing: 16
                bottomPadding: 16
                StatementFriendCard {
                    visible: screen.model.showFriendCard
                    width: head.width
                    person: screen.model.friendRow
                    changeLabel: screen.model.changeFriendLabel
                    onChange: screen.model.chooseFriend()
                }
                ReportFilterPanel {
                    width: head.width
                    model: ReportFilterPanelModel {
                        report: screen.model.report
                    }
                }
                EmptyState {
                    objectName: "reportPickFriend"
                    visible: screen.model.results === ReportScreenState.PickFriend
                    width: head.width
                    glyph: screen.model.friendGlyph
                    title: screen.model.pickFriendTitle
                    message: screen.model.pickFriendBody
                    actionLabel: screen.model.pickFriendTitle
                    action: () => screen.model.chooseFriend()
                }
                EmptyState {
                    objectName: "reportEmpty"
                    visible: screen.model.results === ReportScreenState.Empty
                    width: head.width
                    glyph: screen.model.typeGlyph
                    title: screen.model.emptyTitle
                    message: screen.model.emptyBody
                }
                ErrorState {
                    objectName: "reportError"
                    visible: screen.model.results === ReportScreenState.Failed
                    width: head.width
                    offline: screen.model.errorOffline
                    title: screen.model.errorTitle
                    message: screen.model.errorMessage
                    retry: () => screen.model.retry()
                }
                Shimmer {
                    objectName: "reportLoading"
                    visible: screen.model.results === ReportScreenState.Loading
                    width: head.width
                    height: skeleton.height
                    ReportSkeleton {
                        id: skeleton
                        width: parent.width
                    }
                }
            }
            delegate: ReportRowDelegate {
                width: list.rowWidth
            }
            footer: Item {
                width: list.rowWidth
                height: screen.model.hasContent ? footerRow.height + 16 : 0
                visible: screen.model.hasContent
                Row {
                    id: footerRow
                    objectName: "reportFooter"
                    y: 16
                    width: parent.width
                    spacing: 12
                    KText {
                        objectName: "reportMadeOn"
                        width: footerRow.width - options.width - footerRow.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        style: Theme.text.bodySmall
                        color: Theme.colors.onSurfaceVariant
                        textFormat: Text.PlainText
                        text: screen.model.madeOn
                    }
                    PdfOptions {
                        id: options
                        width: implicitWidth
                        language: screen.model.language
                        onLanguagePicked: code => screen.model.setLanguage(code)
                    }
                }
            }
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
