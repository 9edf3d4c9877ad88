pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme

// Every status chip, every type tile at the sizes the screens use, and each type's card glow, for looking at
// them.
Rectangle {
    id: root
    objectName: "debtStyleGallery"
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Column {
        x: 16
        y: 16
        width: root.width - 32
        spacing: 20

        Flow {
            objectName: "galleryChips"
            width: parent.width
            spacing: 8
            Repeater {
                model: DebtStyle.kinds
                delegate: DebtStatusChip {
                    required property string modelData
                    kind: modelData
                }
            }
        }

        Repeater {
            model: DebtStyle.types
            delegate: Row {
                id: typeRow
                required property string modelData
                spacing: 12
                Repeater {
                    model: [32, 36, 40, 44]
                    delegate: DebtTypeTile {
                        required property int modelData
                        anchors.verticalCenter: parent.verticalCenter
                        type: typeRow.modelData
                        size: modelData
                    }
                }
                Rectangle {
                    width: Math.min(360, root.width - 32 - 4 * 44 - 48)
                    height: 72
                    radius: 20
                    color: Theme.kColors.card
                    border.color: Theme.kColors.cardBorder
                    clip: true
                    TypeGlow {
                        anchors.fill: parent
                        radius: parent.radius
                        type: typeRow.modelData
                    }
                }
            }
        }
    }
}
