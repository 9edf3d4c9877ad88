import QtQuick
import Kivora.DebtDetail
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets
import Kivora.L10n

// Stand-in: the debt-detail feature replaces this with the debt's detail; it shows the route placeholder's look.
// Inputs: the debt id, the title and reference of the known copy (empty without one), the first tab and the
// close callback.
Rectangle {
    id: detail
    objectName: "debtDetailScreen"
    property string debtId: ""
    property string title: ""
    property string reference: ""
    property string initialTab: "entries"
    // The close callback.
    signal closed()

    color: Theme.colors.surface

    T.Button {
        id: closeButton
        objectName: "debtDetailClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        width: 48
        height: 48
        hoverEnabled: true
        Accessible.name: L10n.strings.actionClose
        onClicked: detail.closed()
        background: Rectangle {
            radius: 24
            color: closeButton.hovered ? Theme.colors.surfaceContainerHigh : "transparent"
        }
        contentItem: KIcon {
            text: "\u{F0156}"
            color: Theme.colors.onSurfaceVariant
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 8
        KIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "\u{F0219}"
            size: 48
            color: Theme.colors.primary
        }
        KText {
            objectName: "debtDetailTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: detail.title
            style: Theme.text.titleLarge
            wrapMode: Text.Wrap
        }
        KText {
            objectName: "debtDetailReference"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: detail.reference.length > 0 ? detail.reference : detail.debtId
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
        }
    }
}
