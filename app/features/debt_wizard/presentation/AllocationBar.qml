import QtQuick
import Kivora.DebtWizard
import Kivora.Theme
import Kivora.Widgets

// Whether the installments add up: exact (green), too much (red) or still to allocate (amber), with the server's
// difference while it does not add up. Its accessible name and description follow every change.
Rectangle {
    id: bar
    objectName: "allocationBar"
    property alias wizard: vm.wizard
    readonly property string tone: vm.tone
    implicitHeight: lines.implicitHeight + 20
    color: bar.tone === "success" ? Theme.kColors.positiveContainer
         : bar.tone === "danger" ? Theme.kColors.negativeContainer
         : Theme.kColors.warningContainer
    readonly property color ink: bar.tone === "success" ? Theme.kColors.onPositiveContainer
                               : bar.tone === "danger" ? Theme.kColors.onNegativeContainer
                               : Theme.kColors.onWarningContainer
    Accessible.role: Accessible.StaticText
    Accessible.name: vm.allocated
    Accessible.description: vm.description

    AllocationBarModel { id: vm }

    KIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 22
        color: bar.ink
        text: bar.tone === "success" ? Theme.glyph(Icon.CheckCircle) : bar.tone === "danger" ? Theme.glyph(Icon.AlertCircle) : Theme.glyph(Icon.Clock)
    }
    Column {
        id: lines
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        KText {
            objectName: "allocationLine"
            width: parent.width
            style: Theme.text.titleSmall
            color: bar.ink
            text: vm.allocated
        }
        KText {
            objectName: "allocationStatus"
            width: parent.width
            style: Theme.text.bodySmall
            color: bar.ink
            text: vm.status
        }
        KText {
            objectName: "allocationServer"
            visible: vm.server.length > 0
            width: parent.width
            style: Theme.text.bodySmall
            color: bar.ink
            text: vm.server
        }
    }
}
