import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Security

// What covers the app while it is locked: the PIN view (title, dots, the message line, the pad with the optional
// biometric key, "Forgot PIN?") cross-fading with the forgot view. The gate keeps it while the lock is enabled and
// shows it while locked (`shown`); hidden, it is out of the accessibility tree and nothing of it animates.
FocusScope {
    id: screen
    objectName: "lockScreen"
    property bool shown: true
    focus: true
    required property LockScreenModel model

    Accessible.ignored: !shown

    // Its prompt waits for this screen's frames.
    Binding {
        target: screen.model
        property: "item"
        value: screen
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }
    // Nothing below the lock takes a click.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: (wheel) => { wheel.accepted = true }
    }

    SplitFill {
        id: pinView
        objectName: "lockPinView"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        opacity: screen.model.forgotShown ? 0 : 1
        visible: opacity > 0
        enabled: !screen.model.forgotShown
        Behavior on opacity {
            enabled: screen.shown
            NumberAnimation { duration: Motion.of(250) }
        }

        BrandLogo {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 48
        }
        Item { width: 1; height: 16 }
        KText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            style: Theme.text.titleLarge
            wrapMode: Text.Wrap
            text: L10n.strings.lockTitle
        }
        Item { width: 1; height: 24 }
        PinDots {
            anchors.horizontalCenter: parent.horizontalCenter
            filled: screen.model.entered
            total: screen.model.pinLength
            error: screen.model.hasMessage
            spokenLabel: screen.model.dotsLabel
        }
        Item { width: 1; height: 8 }
        KText {
            objectName: "lockMessage"
            width: parent.width
            height: 44
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            style: Theme.text.bodyMedium
            color: Theme.colors.error
            wrapMode: Text.Wrap
            maximumLineCount: 2
            text: screen.model.message
            Accessible.role: Accessible.StaticText
            Accessible.name: screen.model.message
        }

        lower: [
            PinPad {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(320, pinView.width)
                padEnabled: screen.model.padEnabled
                digitHandler: (d) => screen.model.digit(d)
                deleteHandler: () => screen.model.deleteDigit()
                leading: screen.model.biometricKey ? biometricKey : null
            },
            Item { width: 1; height: 8 },
            AppButton {
                objectName: "lockForgot"
                anchors.horizontalCenter: parent.horizontalCenter
                expand: false
                variant: AppButton.Text
                label: L10n.strings.pinForgot
                handler: () => screen.model.showForgot()
            },
            Item { width: 1; height: 16 }
        ]
    }

    // Made by the pad's loader, outside this file's context.
    // qmllint disable unqualified
    Component {
        id: biometricKey
        PadIconButton {
            objectName: "lockBiometric"
            glyph: screen.model.biometricGlyph
            spokenLabel: L10n.strings.biometricButton
            // Usable during a wait and while a check runs (the model ignores it then).
            handler: () => screen.model.biometric()
        }
    }
    // qmllint enable unqualified

    ReadingWidth {
        anchors.fill: parent
        opacity: screen.model.forgotShown ? 1 : 0
        visible: opacity > 0
        enabled: screen.model.forgotShown
        Behavior on opacity {
            enabled: screen.shown
            NumberAnimation { duration: Motion.of(250) }
        }
        ForgotPinView {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            cancellable: screen.model.forgotCancellable
            cancelHandler: () => screen.model.hideForgot()
            signOutHandler: () => screen.model.signOut()
        }
    }
}
