import QtQuick
import Kivora.L10n
import Kivora.Qr
import Kivora.Theme
import Kivora.Widgets

// The personal card by the code's state: the skeleton, the error view with retry, or the card with the hint (not
// when compact) and Save and Share. Compact when the view itself is under 560 high.
Item {
    id: view
    objectName: "myQrView"
    property MyQrViewState model: null
    readonly property bool compact: height < 560
    readonly property Item cardItem: card
    // The card's hero tag; nothing flies here.
    readonly property string heroTag: "my-qr-card"

    Item {
        objectName: "myQrLoading"
        visible: view.model !== null && view.model.appearance === MyQrViewState.Loading
        anchors.fill: parent
        anchors.margins: 16
        QrCardSkeleton {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(360, parent.width)
            height: Math.min(implicitHeight, parent.height)
            clip: true
        }
    }

    ErrorState {
        objectName: "myQrError"
        visible: view.model !== null && view.model.appearance === MyQrViewState.Error
        anchors.fill: parent
        offline: view.model !== null && view.model.errorOffline
        title: view.model !== null ? view.model.errorTitle : ""
        message: view.model !== null ? view.model.errorMessage : ""
        retry: () => { if (view.model !== null) view.model.retry() }
    }

    Item {
        id: loaded
        objectName: "myQrLoaded"
        visible: view.model !== null && view.model.appearance === MyQrViewState.Loaded
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: view.compact ? 12 : 16
        anchors.bottomMargin: 16
        readonly property real gap: view.compact ? 12 : 16
        readonly property real belowCard: (hint.visible ? 12 + hint.height : 0) + gap + buttons.height

        Item {
            id: free
            width: parent.width
            height: parent.height - loaded.belowCard
            QrCard {
                id: card
                anchors.centerIn: parent
                width: Math.min(360, parent.width)
                height: implicitHeight
                maxHeight: parent.height
                compact: view.compact
                name: view.model !== null ? view.model.name : ""
                usernameLine: view.model !== null ? view.model.usernameLine : ""
                avatarUrl: view.model !== null ? view.model.avatarUrl : ""
                business: view.model !== null && view.model.business
                payload: view.model !== null ? view.model.payload : ""
            }
        }
        KText {
            id: hint
            objectName: "myQrHint"
            visible: !view.compact
            anchors.top: free.bottom
            anchors.topMargin: 12
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            text: L10n.strings.myQrHint
        }
        Row {
            id: buttons
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 12
            AppButton {
                objectName: "qrSave"
                width: (parent.width - 12) / 2
                variant: AppButton.Secondary
                label: L10n.strings.qrSave
                glyph: Theme.glyph(Icon.ContentSave)
                busy: view.model !== null && view.model.saving
                handler: () => { if (view.model !== null) view.model.save(card) }
            }
            AppButton {
                objectName: "qrShare"
                width: (parent.width - 12) / 2
                label: L10n.strings.qrShare
                glyph: Theme.glyph(Icon.ShareVariant)
                busy: view.model !== null && view.model.sharing
                handler: () => { if (view.model !== null) view.model.share(card) }
            }
        }
    }
}
