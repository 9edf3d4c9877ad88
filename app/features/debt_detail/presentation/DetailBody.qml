pragma ComponentBehavior: Bound
import QtQuick
import Kivora.ChangeRequests
import Kivora.DebtDetail
import Kivora.Invitations
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme
import Kivora.Widgets

// The full page's one scrolling list: header, quick actions, read-only banner, info card (16 around it), tabs
// (12 below), the tab's content and 32 at the end. Within 400 px of the end the tab's list loads its next page;
// pulling down refreshes in the compact layout.
RefreshWhenDraggable {
    id: body
    objectName: "debtDetailBody"
    required property DebtDetailScreenModel model
    refreshAction: () => body.model.refresh()

    Flickable {
        id: flick
        objectName: "debtDetailList"
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true
        onContentYChanged: {
            if (body.model.list !== null)
                body.model.list.scrolled(Math.max(0, flick.contentHeight - flick.height), flick.contentY)
        }

        Column {
            id: column
            x: (flick.width - width) / 2
            width: Math.min(flick.width - 32, 720)
            topPadding: 16
            bottomPadding: 32

            DebtHeader {
                width: parent.width
                model: body.model
            }
            Item { width: 1; height: invitation.shown ? 16 : 0 }
            InvitationCard {
                id: invitation
                width: parent.width
                model: InvitationCardModel { debt: body.model.shownDebt }
            }
            Item { width: 1; height: body.model.showQuickActions ? 16 : 0 }
            DebtQuickActions {
                visible: body.model.showQuickActions
                width: parent.width
                model: body.model.quickActions
            }
            Item { width: 1; height: body.model.showReadOnly ? 16 : 0 }
            ReadOnlyBanner {
                visible: body.model.showReadOnly
                width: parent.width
                title: body.model.readOnlyTitle
                body: body.model.readOnlyBody
                glyph: body.model.readOnlyGlyph
                green: body.model.readOnlyGreen
            }
            Item { width: 1; height: banner.visible ? 16 : 0 }
            ChangeBanner {
                id: banner
                readonly property changeBannerItem view: body.model.changeBanner
                visible: view.shown
                width: parent.width
                glyph: view.glyph
                first: view.first
                second: view.second
                button: view.button
                buttonLabel: view.buttonLabel
                theirTurn: view.theirTurn
                onOpenRequested: body.model.openChange()
                onCancelRequested: body.model.cancelChange()
            }
            Item { width: 1; height: body.model.promise.shown ? 16 : 0 }
            PromiseCard {
                visible: body.model.promise.shown
                width: parent.width
                model: body.model.promise
            }
            Item { width: 1; height: transfer.visible ? 16 : 0 }
            // Its module imports this one, so it is loaded by address.
            Loader {
                id: transfer
                objectName: "detailTransferCard"
                visible: transfer.status === Loader.Ready
                width: parent.width
                active: body.model.transferDebt !== undefined
                source: "qrc:/qt/qml/Kivora/Debts/transfer/TransferCard.qml"
                Binding {
                    target: transfer.item
                    when: transfer.status === Loader.Ready
                    property: "debt"
                    value: body.model.transferDebt
                }
            }
            Item { width: 1; height: 16 }
            DebtInfoCard {
                width: parent.width
                model: body.model
            }
            Item { width: 1; height: 16 }
            DetailTabs {
                width: parent.width
                model: body.model
            }
            Item { width: 1; height: 12 }
            Loader {
                id: outbox
                objectName: "detailOutbox"
                visible: body.model.effectiveTab === "entries" && body.model.outboxShown
                width: parent.width
                source: "qrc:/qt/qml/Kivora/Outbox/OutboxSection.qml"
                Binding {
                    target: outbox.item
                    when: outbox.status === Loader.Ready
                    property: "model"
                    value: body.model.outboxItems
                }
                Binding {
                    target: outbox.item
                    when: outbox.status === Loader.Ready
                    property: "actions"
                    value: body.model.outboxActions
                }
            }
            Item { width: 1; height: outbox.visible ? 12 : 0 }
            EntriesTimeline {
                visible: body.model.effectiveTab === "entries"
                width: parent.width
                model: body.model.entries
            }
            ScheduleView {
                visible: body.model.effectiveTab === "schedule"
                width: parent.width
                model: body.model.schedule
            }
            HistoryView {
                visible: body.model.effectiveTab === "history"
                width: parent.width
                model: body.model.history
            }
            PhotosView {
                visible: body.model.effectiveTab === "photos"
                width: parent.width
                // Made on the tab: the page's list and this view share the debt's photos list.
                debtId: body.model.effectiveTab === "photos" ? body.model.debtId : ""
                otherName: body.model.otherName
            }
        }
    }
}
