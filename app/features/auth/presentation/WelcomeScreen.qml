import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.People
import Kivora.Shell
import Kivora.Auth

// Where a signed-out user starts: the brand and the language switch, the welcome scene or the inviter who is
// waiting, and the ways in (create an account, sign in, the social buttons, an invite code). At most 520 wide.
Page {
    id: screen
    objectName: "welcomeScreen"
    property WelcomeScreenState model: WelcomeScreenState {}
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }
    // After the first frame: the expired-session message and the invite probe.
    Connections {
        target: screen.Window.window
        enabled: screen.Window.window !== null
        function onFrameSwapped(): void {
            screen.model.appeared();
            enabled = false;
        }
    }

    Item {
        id: frame
        width: Math.min(parent.width, 520)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter

        Item {
            id: header
            objectName: "welcomeHeader"
            width: parent.width - 32
            x: 16
            height: 56
            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                BrandLogo {
                    objectName: "welcomeLogo"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 26
                }
                KText {
                    anchors.verticalCenter: parent.verticalCenter
                    style: Theme.text.titleMedium
                    text: L10n.strings.appName
                }
            }
            LanguageButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        CenteredScroll {
            objectName: "welcomeMiddle"
            anchors.top: header.bottom
            anchors.bottom: actions.top
            width: parent.width

            SceneArt {
                objectName: "welcomeScene"
                visible: !screen.model.invited
                width: parent.width
                height: visible ? 240 : 0
                scene: ArtScene.Welcome
            }
            UserAvatar {
                objectName: "welcomeInviter"
                visible: screen.model.invited
                anchors.horizontalCenter: parent.horizontalCenter
                size: 96
                name: screen.model.inviterName
                avatarUrl: screen.model.inviterAvatarUrl
                isBusiness: screen.model.inviterBusiness
            }
            Item { width: 1; height: 24 }
            KText {
                objectName: "welcomeTitle"
                width: parent.width
                style: Theme.text.headlineMedium
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: screen.model.title
            }
            Item { width: 1; height: 12 }
            BadgedNameText {
                objectName: "welcomeSubtitle"
                width: Math.min(parent.width, 360)
                anchors.horizontalCenter: parent.horizontalCenter
                style: Theme.text.bodyLarge
                color: Theme.colors.onSurfaceVariant
                alignment: Text.AlignHCenter
                sentence: screen.model.subtitle
                name: screen.model.subtitleName
                isBusiness: screen.model.inviterBusiness
            }
        }

        Column {
            id: actions
            objectName: "welcomeActions"
            x: 16
            width: parent.width - 32
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            spacing: 8

            AppButton {
                objectName: "welcomeCreateAccount"
                visible: screen.model.signUpAvailable
                width: parent.width
                label: L10n.strings.welcomeCreateAccount
                handler: () => screen.model.createAccount()
            }
            AppButton {
                objectName: "welcomeSignIn"
                width: parent.width
                variant: screen.model.signUpAvailable ? AppButton.Secondary : AppButton.Primary
                label: L10n.strings.welcomeSignIn
                handler: () => screen.model.signIn()
            }
            SocialSignInSection {}
            AppButton {
                objectName: "welcomeInviteCode"
                visible: screen.model.showInviteCode
                width: parent.width
                variant: AppButton.Text
                label: L10n.strings.haveInviteCode
                handler: () => screen.model.enterInviteCode()
            }
        }
    }
}
