import QtQuick
import QtQuick.Layouts
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Security

// Setting up, changing or removing the PIN, step by step: the current PIN, a new one, the same again, and on setup
// the offer to use biometrics too. Nothing is stored before the last step; success closes the page with a toast.
Page {
    id: screen
    objectName: "pinFlowScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property PinFlowModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as PinFlowModel
    Component {
        id: ownModel
        PinFlowModel {}
    }
    Binding {
        target: screen.model
        property: "page"
        value: screen.pageContext
    }
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    SecurityAppBar {
        id: appBar
        width: parent.width
        title: L10n.strings.appLock
        canGoBack: screen.canGoBack
        onBack: screen.backRequested()
    }

    SplitFill {
        id: steps
        objectName: "pinFlowSteps"
        visible: screen.model.step !== PinFlowModel.Biometric
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 480)

        IconBadge {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 56
            glyph: Theme.glyph(Icon.Lock)
        }
        Item { width: 1; height: 16 }
        KText {
            objectName: "pinFlowTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            style: Theme.text.titleLarge
            wrapMode: Text.Wrap
            text: screen.model.title
        }
        Item { width: 1; height: 8 }
        KText {
            objectName: "pinFlowHint"
            width: parent.width
            height: Math.max(implicitHeight, lineHeight)
            horizontalAlignment: Text.AlignHCenter
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: screen.model.hint
        }
        Item { width: 1; height: 16 }
        PinDots {
            anchors.horizontalCenter: parent.horizontalCenter
            filled: screen.model.entered
            total: screen.model.dotsTotal
            error: screen.model.error.length > 0
            spokenLabel: screen.model.dotsLabel
        }
        KText {
            objectName: "pinFlowError"
            width: parent.width
            height: 44
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            style: Theme.text.bodyMedium
            color: Theme.colors.error
            wrapMode: Text.Wrap
            maximumLineCount: 2
            text: screen.model.error
            Accessible.role: Accessible.StaticText
            Accessible.name: screen.model.error
        }

        lower: [
            PinPad {
                objectName: "pinFlowPad"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(320, steps.width)
                padEnabled: !screen.model.busy
                digitHandler: (d) => screen.model.digit(d)
                deleteHandler: () => screen.model.deleteDigit()
                submitHandler: () => { if (screen.model.canContinue) screen.model.next() }
            },
            // The button's place is kept on every step, so the pad stays where it is from one step to the next.
            Item {
                objectName: "pinFlowContinueSlot"
                width: parent.width
                height: 16 + continueButton.implicitHeight
                AppButton {
                    id: continueButton
                    objectName: "pinFlowContinue"
                    y: 16
                    visible: screen.model.step === PinFlowModel.Choose
                    width: parent.width
                    label: L10n.strings.actionContinue
                    // No handler below the PIN's length: the button is off and looks it.
                    handler: screen.model.canContinue ? () => screen.model.next() : null
                }
            }
        ]
    }

    FillScroll {
        objectName: "pinFlowOffer"
        visible: screen.model.step === PinFlowModel.Biometric
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 480)

        Item { Layout.fillHeight: true }
        IconBadge {
            Layout.alignment: Qt.AlignHCenter
            size: 88
            glyph: Theme.glyph(Icon.Fingerprint)
        }
        Item { Layout.preferredHeight: 24 }
        KText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            style: Theme.text.titleLarge
            wrapMode: Text.Wrap
            text: L10n.strings.biometricOfferTitle
        }
        Item { Layout.preferredHeight: 12 }
        KText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            style: Theme.text.bodyLarge
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            text: L10n.strings.biometricOfferBody
        }
        Item { Layout.fillHeight: true }
        AppButton {
            objectName: "biometricYes"
            Layout.fillWidth: true
            busy: screen.model.busy
            label: L10n.strings.biometricYes
            handler: () => screen.model.useBiometrics(true)
        }
        Item { Layout.preferredHeight: 8 }
        AppButton {
            objectName: "biometricNo"
            Layout.fillWidth: true
            variant: AppButton.Text
            enabled: !screen.model.busy
            label: L10n.strings.biometricNo
            handler: () => screen.model.useBiometrics(false)
        }
    }
}
