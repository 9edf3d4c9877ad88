import QtQuick
import QtQuick.Layouts
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// "Forgot PIN?": signing out is the way back in; Cancel returns to the PIN.
FillScroll {
    id: view
    objectName: "forgotPinView"
    // False when no PIN can open the app: signing out is the only way on.
    property bool cancellable: true
    property var cancelHandler: null
    property var signOutHandler: null

    Item { Layout.fillHeight: true }
    IconBadge {
        Layout.alignment: Qt.AlignHCenter
        size: 72
        glyph: Theme.glyph(Icon.Lock)
    }
    Item { Layout.preferredHeight: 24 }
    KText {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        style: Theme.text.titleLarge
        wrapMode: Text.Wrap
        text: L10n.strings.pinForgot
    }
    Item { Layout.preferredHeight: 12 }
    KText {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        style: Theme.text.bodyLarge
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        text: L10n.strings.pinForgotBody
    }
    Item { Layout.fillHeight: true }
    AppButton {
        objectName: "forgotSignOut"
        Layout.fillWidth: true
        variant: AppButton.Danger
        label: L10n.strings.signOut
        handler: view.signOutHandler
    }
    Item { Layout.preferredHeight: 8 }
    AppButton {
        objectName: "forgotCancel"
        visible: view.cancellable
        Layout.fillWidth: true
        variant: AppButton.Text
        label: L10n.strings.actionCancel
        handler: view.cancelHandler
    }
    Item { Layout.preferredHeight: 16 }
}
