import QtQuick
import Kivora.DebtKernel
import Kivora.Theme
import Kivora.Widgets

// A debt type's square: its soft colour with its icon in its foreground colour. `type` is "oneTime", "open" or
// "installment" (or the wire word); `size` is the side.
Rectangle {
    id: tile
    objectName: "debtTypeTile"
    property string type: "oneTime"
    property real size: 40
    readonly property string typeName: DebtStyle.typeName(type)

    width: size
    height: size
    radius: DebtStyle.tileRadius * size
    color: typeName === "open" ? Theme.kColors.open.container
         : typeName === "installment" ? Theme.kColors.installment.container
         : Theme.kColors.oneTime.container
    Accessible.ignored: true

    KIcon {
        anchors.centerIn: parent
        size: DebtStyle.tileIcon * tile.size
        color: tile.typeName === "open" ? Theme.kColors.open.label
             : tile.typeName === "installment" ? Theme.kColors.installment.label
             : Theme.kColors.oneTime.label
        text: DebtStyle.typeGlyph(tile.typeName)
    }
}
