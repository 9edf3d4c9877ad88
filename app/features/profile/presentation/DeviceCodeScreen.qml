import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Profile

// The code step of a device removal: the code goes out once the page is drawn, the six digits confirm, and the
// page closes with whether the devices were signed out. A send error holds the confirmation back until
// "Try again" succeeds.
Page {
    id: screen
    objectName: "deviceCodeScreen"
    property DeviceCodeScreenModel model: DeviceCodeScreenModel { page: screen.pageContext }

    Connections {
        target: screen.model
        function onFinished(removed: bool) { screen.finish(removed) }
    }
    // After the first frame, even while a countdown runs (a refusal then sets it).
    Timer {
        interval: 0
        running: true
        onTriggered: screen.model.start()
    }

    // The form's header and footer are made by its loaders: their values are bound from here.
    readonly property var confirmAction: () => screen.model.confirm()
    // A function goes in as it is: a Binding would pass it as a plain value.
    readonly property var confirmHandler: screen.model.canConfirm ? screen.confirmAction : null
    Binding { target: form.headerItem; property: "glyph"; value: screen.model.headerGlyph; when: form.headerItem !== null }
    Binding { target: form.footerItem; property: "label"; value: screen.model.confirmLabel; when: form.footerItem !== null }
    Binding { target: form.footerItem; property: "busy"; value: screen.model.busy; when: form.footerItem !== null }

    FormPage {
        id: form
        objectName: "deviceCodeForm"
        anchors.fill: parent
        route: screen.route
        canGoBack: screen.canGoBack
        onBackRequested: screen.backRequested()
        showAppBar: true
        title: L10n.strings.ownerProofTitle
        subtitle: screen.model.intro
        header: Component { IconBadge { objectName: "deviceCodeBadge"; size: 64 } }
        footer: Component { AppButton { objectName: "device-code-confirm"; width: parent ? parent.width : 0 } }
        onFooterItemChanged: if (form.footerItem !== null) (form.footerItem as AppButton).handler = Qt.binding(() => screen.confirmHandler)

        CodeEntry {
            id: entry
            objectName: "device-code"
            model: screen.model.entry
            inputEnabled: !screen.model.busy
            channelChoices: screen.model.entry.channel.length > 0
            onCompleted: screen.model.confirm()
        }
        Item { width: 1; height: 12; visible: screen.model.hasSendError }
        InlineError { objectName: "deviceCodeSendError"; message: screen.model.sendError }
        Item {
            width: parent.width
            height: retry.height
            visible: screen.model.hasSendError
            AppButton {
                id: retry
                objectName: "device-code-send-again"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: AppButton.Text
                expand: false
                glyph: Theme.glyph(Icon.Refresh)
                label: L10n.strings.actionRetry
                handler: screen.model.entry.resending ? null : (() => screen.model.send(""))
            }
        }
        InlineError { objectName: "deviceCodeGeneralError"; message: screen.model.generalError }
    }
}
