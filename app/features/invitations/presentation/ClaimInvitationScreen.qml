import QtQuick
import Kivora.Invitations
import Kivora.L10n
import Kivora.People
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "/c/:code": a skeleton while the inviter loads, then the inviter with "Link it" at the foot; the invalid-code
// view, or the error view with retry.
Page {
    id: screen
    objectName: "claimInvitationScreen"
    property ClaimInvitationScreenState model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // It reads the route's code from its page.
    ClaimInvitationScreenState {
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
        title: L10n.strings.claimTitle
        canGoBack: screen.canGoBack
        backName: "claimBack"
        onBackRequested: screen.backRequested()
    }

    ReadingWidth {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Shimmer {
            objectName: "claimLoading"
            visible: screen.model.appearance === ClaimInvitationScreenState.Loading
            anchors.top: parent.top
            anchors.topMargin: 48
            width: parent.width
            height: 88 + 16 + 24
            SkeletonBox {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 88
                height: 88
                circle: true
            }
            SkeletonBox {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 88 + 16
                width: 220
                height: 24
                radius: 6
            }
        }

        CenteredScroll {
            objectName: "claimLoaded"
            visible: screen.model.appearance === ClaimInvitationScreenState.Loaded
            anchors.top: parent.top
            anchors.bottom: bar.top
            width: parent.width
            spacing: 16
            UserAvatar {
                objectName: "claimInviter"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 88
                name: screen.model.inviterName
                avatarUrl: screen.model.inviterAvatarUrl
                isBusiness: screen.model.inviterBusiness
            }
            KText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                style: Theme.text.headlineSmall
                text: L10n.strings.claimTitle
            }
            BadgedNameText {
                objectName: "claimBody"
                width: parent.width
                style: Theme.text.bodyLarge
                color: Theme.colors.onSurfaceVariant
                alignment: Text.AlignHCenter
                sentence: screen.model.body
                name: screen.model.bodyName
                isBusiness: screen.model.inviterBusiness
            }
        }

        BottomActionBar {
            id: bar
            visible: screen.model.appearance === ClaimInvitationScreenState.Loaded
            anchors.bottom: parent.bottom
            width: parent.width
            height: visible ? implicitHeight : 0
            AppButton {
                objectName: "claimAction"
                label: L10n.strings.claimAction
                busy: screen.model.busy
                handler: () => screen.model.claim()
            }
        }

        EmptyState {
            objectName: "claimInvalid"
            visible: screen.model.appearance === ClaimInvitationScreenState.Invalid
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            glyph: Theme.glyph(Icon.AlertCircle)
            title: screen.model.errorTitle
            message: screen.model.errorMessage
        }

        ErrorState {
            objectName: "claimError"
            visible: screen.model.appearance === ClaimInvitationScreenState.Error
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            offline: screen.model.errorOffline
            title: screen.model.errorTitle
            message: screen.model.errorMessage
            retry: () => screen.model.retry()
        }
    }
}
