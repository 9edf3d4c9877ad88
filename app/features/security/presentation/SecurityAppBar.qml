import QtQuick
import QtQuick.Templates as T
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The lock pages' app bar: the way back (when there is one) and the title.
Item {
    id: bar
    objectName: "securityAppBar"
    property string title: ""
    property bool canGoBack: false
    signal back()
    height: 56

    T.AbstractButton {
        id: backButton
        objectName: "securityBack"
        visible: bar.canGoBack
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: L10n.stock.backButtonTooltip
        Accessible.onPressAction: bar.back()
        onClicked: bar.back()
        background: Item {
            StateLayer {
                radius: width / 2
                color: Theme.colors.onSurface
                tone: StateLayer.Icon
                pressed: backButton.pressed
                hovered: backButton.hovered
            }
            FocusRing {
                shown: backButton.visualFocus
                baseRadius: width / 2
            }
        }
        contentItem: KIcon {
            size: 24
            color: Theme.components.appBar.iconColor
            text: Theme.glyph(Icon.ArrowLeft)  // arrow to the start, mirrored right to left
            // About its own middle: the item is as wide as the button, not as the glyph.
            transform: Scale {
                origin.x: backButton.availableWidth / 2
                xScale: bar.LayoutMirroring.enabled ? -1 : 1
            }
        }
    }
    KText {
        anchors.left: backButton.visible ? backButton.right : parent.left
        anchors.leftMargin: backButton.visible ? 4 : 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        style: Theme.text.titleLarge
        color: Theme.components.appBar.foreground
        elide: Text.ElideRight
        maximumLineCount: 1
        text: bar.title
    }
}
