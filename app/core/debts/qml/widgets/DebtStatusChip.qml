import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// One status mark of a debt: the kind's symbol (14 px) and its label on one line, in the kind's tone, on a fully
// rounded pill. `kind` is a chip kind's name ("overdue", "waitingToSend", ...).
Rectangle {
    id: chip
    objectName: "debtStatusChip"
    property string kind
    readonly property string tone: DebtStyle.chipTone(kind)
    readonly property string label: {
        const key = DebtStyle.chipLabelKey(kind)
        return key.length > 0 ? L10n.strings[key] : ""
    }
    readonly property color foreground: tone === "success" ? Theme.kColors.onPositiveContainer
                                      : tone === "warning" ? Theme.kColors.onWarningContainer
                                      : tone === "danger" ? Theme.kColors.onNegativeContainer
                                      : Theme.colors.onSurfaceVariant
    readonly property real padH: 10

    implicitWidth: 14 + 4 + caption.implicitWidth + 2 * padH
    implicitHeight: Math.max(caption.implicitHeight, 14) + 8
    radius: height / 2
    color: tone === "success" ? Theme.kColors.positiveContainer
         : tone === "warning" ? Theme.kColors.warningContainer
         : tone === "danger" ? Theme.kColors.negativeContainer
         : Theme.colors.surfaceContainerHigh
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    KIcon {
        id: symbol
        anchors.left: parent.left
        anchors.leftMargin: chip.padH
        anchors.verticalCenter: parent.verticalCenter
        size: 14
        color: chip.foreground
        text: DebtStyle.chipGlyph(chip.kind)
    }
    KText {
        id: caption
        objectName: "debtStatusChipLabel"
        anchors.left: symbol.right
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, Math.max(0, chip.width - 2 * chip.padH - 18))
        style: Theme.text.labelSmall
        weight: Font.Bold
        maximumLineCount: 1
        elide: Text.ElideRight
        color: chip.foreground
        text: chip.label
        Accessible.ignored: true
    }
}
