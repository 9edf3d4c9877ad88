import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Ui
import Kivora.Widgets
import Kivora.Auth
import Kivora.Theme

// The verification gate: the code sent to the account's e-mail address or phone number, then "You're verified"
// for a moment. The form and the verified view cross-fade; the session's fresh user moves the gates on.
Page {
    id: screen
    objectName: "verifyScreen"
    property VerifyScreenState model: VerifyScreenState {}

    // The first code goes out once the page is up (unless its deadline still runs).
    Timer {
        interval: 0
        running: true
        onTriggered: screen.model.start()
    }

    FormPage {
        id: form
        objectName: "verifyForm"
        anchors.fill: parent
        route: screen.route
        canGoBack: screen.canGoBack
        onBackRequested: screen.backRequested()
        visible: opacity > 0
        enabled: !screen.model.verified
        opacity: screen.model.verified ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: Motion.of(300) } }
        showAppBar: true
        title: L10n.strings.verifyTitle
        subtitle: screen.model.sentence
        header: Component { IconBadge { objectName: "verifyBadge"; size: 64 } }
        onHeaderItemChanged: {
            const badge = form.headerItem as IconBadge;
            if (badge !== null) badge.glyph = Qt.binding(() => screen.model.headerGlyph);
        }
        // The footer's buttons follow the screen (its component cannot reach this file's ids).
        footer: Component {
            Column {
                spacing: 4
                AppButton { objectName: "verifySubmit"; width: parent.width }
                AppButton { objectName: "verifySignOut"; width: parent.width; variant: AppButton.Text }
            }
        }
        onFooterItemChanged: {
            const actions = form.footerItem;
            if (actions === null) return;
            const submit = actions.children[0] as AppButton;
            const signOut = actions.children[1] as AppButton;
            if (submit !== null) {
                submit.label = Qt.binding(() => L10n.strings.verifyButton);
                submit.busy = Qt.binding(() => screen.model.busy);
                submit.handler = () => screen.model.verify();
            }
            if (signOut !== null) {
                signOut.label = Qt.binding(() => L10n.strings.verifySignOut);
                signOut.handler = () => screen.model.signOut();
            }
        }

        CodeEntry {
            id: entry
            model: screen.model.entry
            channelChoices: !screen.model.byEmail
            onCompleted: screen.model.verify()
        }
        Item { width: 1; height: 12 }
        Item {
            width: parent.width
            height: links.height
            Flow {
                id: links
                objectName: "verifyLinks"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, change.width + (switchChannel.visible ? spacing + switchChannel.width : 0))
                spacing: 8
                AppButton {
                    id: change
                    objectName: "verifyChangeAddress"
                    variant: AppButton.Text
                    expand: false
                    glyph: Theme.glyph(Icon.Pencil)
                    label: L10n.strings.verifyWrongAddress
                    handler: () => screen.model.fixAddress()
                }
                AppButton {
                    id: switchChannel
                    objectName: "verifySwitchChannel"
                    visible: screen.model.bothContacts
                    variant: AppButton.Text
                    expand: false
                    glyph: screen.model.byEmail ? Theme.glyph(Icon.Cellphone) : Theme.glyph(Icon.EmailOutline)
                    label: screen.model.byEmail ? L10n.strings.verifyUseSms : L10n.strings.verifyUseEmail
                    handler: () => screen.model.switchChannel()
                }
            }
        }
    }

    // Made when the check succeeds, so its mark plays as it shows.
    Loader {
        id: verifiedLoader
        objectName: "verifiedLoader"
        anchors.fill: parent
        active: screen.model.verified
        visible: opacity > 0
        opacity: screen.model.verified ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Motion.of(300) } }
        sourceComponent: Component { VerifiedView {} }
    }
}
