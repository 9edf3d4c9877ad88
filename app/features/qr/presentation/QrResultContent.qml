import QtQuick
import Kivora.Friends
import Kivora.L10n
import Kivora.People
import Kivora.Qr
import Kivora.Theme
import Kivora.Widgets

// The person behind a personal code: a skeleton, the expired view, the error view (320 high), the person with the
// relationship button, or the friend actions. `closeRequested` asks the sheet around it to close.
Item {
    id: result
    objectName: "qrResultContent"
    property QrResultContentState model: null
    signal closeRequested()
    implicitHeight: {
        if (model === null) return 0
        switch (model.appearance) {
        case QrResultContentState.Loading: return skeleton.height
        case QrResultContentState.Expired: return expired.implicitHeight
        case QrResultContentState.Error: return 320
        case QrResultContentState.Friend: return friend.implicitHeight
        default: return person.implicitHeight
        }
    }

    Connections {
        target: result.model
        function onCloseRequested() { result.closeRequested() }
    }

    Shimmer {
        id: skeleton
        objectName: "qrResultLoading"
        visible: result.model !== null && result.model.appearance === QrResultContentState.Loading
        width: parent.width
        height: 88 + 12 + 20 + 8 + 14 + 24 + 56
        SkeletonBox { anchors.horizontalCenter: parent.horizontalCenter; width: 88; height: 88; circle: true }
        SkeletonBox { anchors.horizontalCenter: parent.horizontalCenter; y: 100; width: 160; height: 20; radius: 6 }
        SkeletonBox { anchors.horizontalCenter: parent.horizontalCenter; y: 128; width: 100; height: 14; radius: 6 }
        SkeletonBox { y: 166; width: parent.width; height: 56; radius: 14 }
    }

    SheetBody {
        id: expired
        objectName: "qrExpired"
        visible: result.model !== null && result.model.appearance === QrResultContentState.Expired
        width: parent.width
        glyph: Theme.glyph(Icon.Alert)
        iconColor: Theme.kColors.warning
        iconBackground: Theme.kColors.warningContainer
        title: L10n.strings.qrExpiredTitle
        message: L10n.strings.qrExpiredBody
        actions: [
            AppButton {
                objectName: "scanAgain"
                visible: result.model !== null && result.model.inSheet
                width: parent ? parent.width : 0
                variant: AppButton.Secondary
                label: L10n.strings.scanAgain
                glyph: Theme.glyph(Icon.Qrcode)
                handler: () => result.model.close()
            }
        ]
    }

    ErrorState {
        objectName: "qrResultError"
        visible: result.model !== null && result.model.appearance === QrResultContentState.Error
        width: parent.width
        height: 320
        offline: result.model !== null && result.model.errorOffline
        title: result.model !== null ? result.model.errorTitle : ""
        message: result.model !== null ? result.model.errorMessage : ""
        retry: () => { if (result.model !== null) result.model.retry() }
    }

    Column {
        id: person
        objectName: "qrResultPerson"
        visible: result.model !== null && result.model.appearance === QrResultContentState.Person
        width: parent.width
        UserAvatar {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 88
            name: result.model !== null ? result.model.name : ""
            avatarUrl: result.model !== null ? result.model.avatarUrl : ""
            isBusiness: result.model !== null && result.model.business
        }
        Item { width: 1; height: 12 }
        Item {
            width: parent.width
            height: personName.height
            UserName {
                id: personName
                objectName: "qrResultName"
                x: Math.max(0, (parent.width - width) / 2)
                name: result.model !== null ? result.model.name : ""
                business: result.model !== null && result.model.business
                style: Theme.text.titleLarge
            }
        }
        KText {
            objectName: "qrResultUsername"
            visible: text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            LayoutMirroring.enabled: false
            color: Theme.colors.onSurfaceVariant
            text: result.model !== null ? result.model.usernameLine : ""
        }
        Item { width: 1; height: 24 }
        RelationshipButton {
            objectName: "qrResultRelationship"
            visible: result.model !== null && !result.model.deleted
            width: parent.width
            model: RelationshipButtonModel {
                id: buttonModel
                profile: result.model !== null ? result.model.profile : undefined
                qrToken: result.model !== null ? result.model.token : ""
                Component.onCompleted: if (result.model !== null) result.model.attach(buttonModel)
            }
        }
        Item { width: 1; height: viewProfile.visible ? 8 : 0 }
        AppButton {
            id: viewProfile
            objectName: "viewProfile"
            visible: result.model !== null && result.model.usernameLine.length > 0
            width: parent.width
            variant: AppButton.Text
            label: L10n.strings.viewProfile
            glyph: Theme.glyph(Icon.Account)
            handler: () => result.model.viewProfile()
        }
    }

    FriendQrContent {
        id: friend
        visible: result.model !== null && result.model.appearance === QrResultContentState.Friend
        width: parent.width
        model: FriendQrContentModel {
            id: friendModel
            profile: result.model !== null && result.model.appearance === QrResultContentState.Friend ? result.model.profile : undefined
            onCloseRequested: if (result.model !== null) result.model.close()
        }
    }
}
