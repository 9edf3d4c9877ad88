import QtQuick
import Kivora.Data
import Kivora.Friends
import Kivora.FriendsScreens
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// "/users/:username" (and the desktop pane, which sets `closable`): the skeleton until a profile is known, the
// unavailable or error body, else the profile with More and, for a friend, "New debt with" in the bottom bar.
Page {
    id: screen
    objectName: "userProfileScreen"
    property UserProfileScreenModel model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    UserProfileScreenModel {
        id: ownModel
        page: screen.pageContext
    }

    readonly property int bodyKind: screen.model.body
    readonly property profilePageView view: screen.model.view

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }

    PageTopBar {
        id: topBar
        width: parent.width
        closable: screen.model.closable
        canGoBack: screen.canGoBack
        closeName: "userProfileClose"
        backName: "userProfileBack"
        onBackRequested: screen.backRequested()
        onCloseRequested: screen.model.closeRequested()
        IconAction {
            objectName: "userProfileMore"
            visible: screen.bodyKind === UserProfileScreenModel.Page && !screen.view.deleted
            diameter: 48
            glyph: Theme.glyph(Icon.DotsVertical)
            text: screen.model.moreLabel
            onClicked: screen.model.more()
        }
    }

    ReadingWidth {
        anchors.top: topBar.bottom
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        width: parent.width

        ProfileSkeleton {
            visible: screen.bodyKind === UserProfileScreenModel.Skeleton
            anchors.fill: parent
        }

        EmptyState {
            objectName: "userUnavailable"
            visible: screen.bodyKind === UserProfileScreenModel.Error && screen.model.notFound
            anchors.fill: parent
            glyph: Theme.glyph(Icon.AccountOutline)
            title: screen.model.errorTitle
            message: screen.model.errorMessage
        }
        ErrorState {
            objectName: "userProfileError"
            visible: screen.bodyKind === UserProfileScreenModel.Error && !screen.model.notFound
            anchors.fill: parent
            offline: screen.model.errorOffline
            title: screen.model.errorTitle
            message: screen.model.errorMessage
            retry: () => screen.model.retry()
        }

        Loader {
            objectName: "userProfilePage"
            active: screen.bodyKind === UserProfileScreenModel.Page
            anchors.fill: parent
            // The loader makes it, outside this file's context.
            // qmllint disable unqualified
            sourceComponent: ProfilePage { model: screen.model }
            // qmllint enable unqualified
        }
    }

    BottomActionBar {
        id: bar
        visible: screen.bodyKind === UserProfileScreenModel.Page && screen.view.newDebtLabel.length > 0
        anchors.bottom: parent.bottom
        width: parent.width
        AppButton {
            objectName: "newDebtWith"
            label: screen.view.newDebtLabel
            handler: () => screen.model.newDebt()
        }
    }
}
