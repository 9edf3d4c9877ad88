import QtQuick
import Kivora.L10n
import Kivora.Qr
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "/u/:token": the person behind a personal QR link, on a scrolling page padded 16; nothing here closes.
Page {
    id: screen
    objectName: "qrLinkScreen"
    property QrResultContentState model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // It reads the route's token from its page.
    QrResultContentState {
        id: ownModel
        page: screen.pageContext
        inSheet: false
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    PageTopBar {
        id: topBar
        width: parent.width
        title: L10n.strings.qrResultTitle
        canGoBack: screen.canGoBack
        backName: "qrLinkBack"
        onBackRequested: screen.backRequested()
    }

    Flickable {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + 32
        clip: true
        QrResultContent {
            id: content
            x: Math.max(16, (parent.width - width) / 2)
            y: 16
            width: Math.min(parent.width - 32, 560)
            model: screen.model
        }
    }
}
