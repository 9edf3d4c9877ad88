import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The top bar of a page that draws its own: a close button (with a close action) or the back arrow (when the
// page can go back), the title on one line cut with an ellipsis, and the trailing actions at the end.
Item {
    id: bar
    objectName: "pageTopBar"
    property string title: ""
    // A close button instead of the back arrow.
    property bool closable: false
    property bool canGoBack: false
    // Names of the leading button, so tests and screen readers find it.
    property string closeName: "pageTopBarClose"
    property string backName: "pageTopBarBack"
    default property alias actions: trailing.data
    signal backRequested()
    signal closeRequested()

    implicitHeight: 56
    implicitWidth: 320

    T.AbstractButton {
        id: lead
        objectName: bar.closable ? bar.closeName : bar.backName
        visible: bar.closable || bar.canGoBack
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: bar.closable ? L10n.strings.actionClose : L10n.stock.backButtonTooltip
        Accessible.onPressAction: lead.clicked()
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: Accessible.name
        Keys.onReturnPressed: lead.clicked()
        Keys.onEnterPressed: lead.clicked()
        onClicked: bar.closable ? bar.closeRequested() : bar.backRequested()
        background: Item {
            StateLayer {
                radius: width / 2
                color: Theme.colors.onSurface
                tone: StateLayer.Icon
                pressed: lead.pressed
                hovered: lead.hovered
            }
            FocusRing {
                shown: lead.visualFocus
                baseRadius: width / 2
            }
        }
        contentItem: KIcon {
            size: 24
            color: Theme.components.appBar.iconColor
            // Close, or the arrow to the start (mirrored right to left).
            text: bar.closable ? Theme.glyph(Icon.Close) : Theme.glyph(Icon.ArrowLeft)
            transform: Scale {
                origin.x: lead.availableWidth / 2
                xScale: !bar.closable && bar.LayoutMirroring.enabled ? -1 : 1
            }
        }
    }

    KText {
        id: heading
        objectName: "pageTopBarTitle"
        anchors.left: lead.visible ? lead.right : parent.left
        anchors.leftMargin: lead.visible ? 4 : 16
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        style: Theme.text.titleLarge
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
    }
}
