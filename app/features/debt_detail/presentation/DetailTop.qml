pragma ComponentBehavior: Bound
import QtQuick
import Kivora.ChangeRequests
import Kivora.DebtKernel
import Kivora.DebtDetail
import Kivora.Invitations
import Kivora.Lists
import Kivora.Widgets

// What the page's list shows above the tab's rows: header, quick actions, read-only banner, change banner,
// promise and transfer cards, info card (16 around it), tabs (12 below), then the top of the tab: this debt's
// waiting writes above the entries, the filter row above the events or the photos, or the whole schedule tab.
Column {
    id: top
    objectName: "detailTop"
    required property DebtDetailScreenModel model
    // The photos tab's model, whose rows the page's list shows on that tab (none before the tab is first chosen).
    readonly property PhotosViewModel photos: photosView.item ? (photosView.item as PhotosView).photos : null
    topPadding: 16

    DebtHeader {
        width: top.width
        model: top.model
    }
    // The invitation's card and this debt's waiting writes are made when they first have something to show,
    // then kept: most debts have neither, and the list walks every item of its header in each frame of a
    // scroll, hidden or not. Loaded by address, given their models by bindings.
    InvitationCardModel {
        id: invitationModel
        debt: top.model.shownDebt
    }
    Item { width: 1; height: invitationModel.shown ? 16 : 0 }
    KeptLoader {
        id: invitation
        shown: invitationModel.shown
        width: top.width
        source: "qrc:/qt/qml/Kivora/Invitations/InvitationCard.qml"
        Binding {
            target: invitation.item
            when: invitation.status === Loader.Ready
            property: "model"
            value: invitationModel
        }
    }
    Item { width: 1; height: top.model.showQuickActions ? 16 : 0 }
    DebtQuickActions {
        visible: top.model.showQuickActions
        width: top.width
        model: top.model.quickActions
    }
    Item { width: 1; height: top.model.showReadOnly ? 16 : 0 }
    ReadOnlyBanner {
        visible: top.model.showReadOnly
        width: top.width
        title: top.model.readOnlyTitle
        body: top.model.readOnlyBody
        glyph: top.model.readOnlyGlyph
        green: top.model.readOnlyGreen
    }
    Item { width: 1; height: banner.visible ? 16 : 0 }
    ChangeBanner {
        id: banner
        readonly property changeBannerItem view: top.model.changeBanner
        visible: view.shown
        width: top.width
        glyph: view.glyph
        first: view.first
        second: view.second
        button: view.button
        buttonLabel: view.buttonLabel
        theirTurn: view.theirTurn
        onOpenRequested: top.model.openChange()
        onCancelRequested: top.model.cancelChange()
    }
    Item { width: 1; height: top.model.promise.shown ? 16 : 0 }
    PromiseCard {
        visible: top.model.promise.shown
        width: top.width
        model: top.model.promise
    }
    Item { width: 1; height: transfer.visible ? 16 : 0 }
    // Loaded by its address, and only while a move waits.
    Loader {
        id: transfer
        objectName: "detailTransferCard"
        visible: transfer.status === Loader.Ready
        width: top.width
        active: top.model.transferDebt !== undefined
        source: "qrc:/qt/qml/Kivora/Transfers/TransferCard.qml"
        Binding {
            target: transfer.item
            when: transfer.status === Loader.Ready
            property: "debt"
            value: top.model.transferDebt
        }
    }
    Item { width: 1; height: 16 }
    DebtInfoCard {
        width: top.width
        model: top.model
    }
    Item { width: 1; height: 16 }
    DetailTabs {
        width: top.width
        model: top.model
    }
    Item { width: 1; height: 12 }
    KeptLoader {
        id: outbox
        shown: top.model.effectiveTab === "entries" && top.model.outboxShown && top.model.outboxItems !== null
               && top.model.outboxItems.count > 0
        width: top.width
        file: "qrc:/qt/qml/Kivora/DebtKernel/outbox/OutboxSection.qml"
        initial: ({"objectName": "detailOutbox"})
        Binding {
            target: outbox.item
            when: outbox.status === Loader.Ready
            property: "model"
            value: top.model.outboxItems
        }
        Binding {
            target: outbox.item
            when: outbox.status === Loader.Ready
            property: "actions"
            value: top.model.outboxActions
        }
    }
    Item { width: 1; height: outbox.visible ? 12 : 0 }
    // The other tabs' views are made when their tab is first chosen, then kept. Loaded by address: a bound
    // component of this file cannot be made by a loader here.
    Loader {
        id: historyFilters
        readonly property bool chosen: top.model.effectiveTab === "history"
        active: false
        onChosenChanged: if (chosen) active = true
        Component.onCompleted: if (chosen) active = true
        visible: chosen
        width: top.width
        onActiveChanged: if (active) setSource("qrc:/qt/qml/Kivora/Lists/FilterBar.qml", {"objectName": "historyFilters"})
        Binding {
            target: historyFilters.item
            when: historyFilters.status === Loader.Ready
            property: "model"
            value: top.model.history.filterBar
        }
    }
    Item { width: 1; height: top.model.effectiveTab === "history" ? 8 : 0 }
    Loader {
        id: schedule
        readonly property bool chosen: top.model.effectiveTab === "schedule"
        active: false
        onChosenChanged: if (chosen) active = true
        Component.onCompleted: if (chosen) active = true
        visible: chosen
        width: top.width
        onActiveChanged: if (active) setSource("ScheduleView.qml", {"model": top.model.schedule})
    }
    Loader {
        id: photosView
        readonly property bool chosen: top.model.effectiveTab === "photos"
        active: false
        onChosenChanged: if (chosen) active = true
        Component.onCompleted: if (chosen) active = true
        visible: chosen
        width: top.width
        onActiveChanged: if (active) setSource("PhotosView.qml", {"otherName": top.model.otherName})
        // Made on the tab: the page's list and this view share the debt's photos list.
        Binding {
            target: photosView.item
            when: photosView.status === Loader.Ready
            property: "debtId"
            value: photosView.chosen ? top.model.debtId : ""
        }
        Binding {
            target: photosView.item
            when: photosView.status === Loader.Ready
            property: "otherName"
            value: top.model.otherName
        }
    }
}
