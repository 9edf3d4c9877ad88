pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Profile

// Where the code of a device removal goes: one tile per channel the server offered, in its order. A tile closes
// the sheet with its index; Cancel (or dismissing) with nothing.
SheetPage {
    id: sheet
    objectName: "codeChannelSheet"
    // codeChannelTile each (codeChannelTiles).
    property var tiles: []

    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.ownerProofTitle
        message: L10n.strings.ownerProofBody
        glyph: Theme.glyph(Icon.ShieldCheck)

        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: sheet.tiles
                delegate: Tappable {
                    id: tile
                    required property int index
                    required property codeChannelTile modelData
                    objectName: tile.modelData.key
                    width: parent ? parent.width : 0
                    implicitHeight: implicitContentHeight + 32
                    radius: 16
                    text: tile.modelData.label
                    Accessible.name: tile.modelData.accessibleName
                    onClicked: sheet.closeWith(tile.index)
                    background: Rectangle { radius: 16; color: Theme.colors.surfaceContainerHigh }
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 16
                    bottomPadding: 16
                    contentItem: Row {
                            spacing: 12
                            KIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                text: tile.modelData.email ? Theme.glyph(Icon.EmailOutline) : Theme.glyph(Icon.Cellphone)
                                color: Theme.colors.primary
                            }
                            Column {
                                width: tile.availableWidth - 24 - 24 - 2 * 12
                                anchors.verticalCenter: parent.verticalCenter
                                // Addresses and numbers read left to right in every language.
                                LayoutMirroring.enabled: false
                                KText {
                                    width: parent.width
                                    style: Theme.text.titleSmall
                                    color: Theme.colors.onSurface
                                    horizontalAlignment: Text.AlignLeft
                                    text: tile.modelData.label
                                }
                                KText {
                                    width: parent.width
                                    style: Theme.text.bodyMedium
                                    color: Theme.colors.onSurfaceVariant
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignLeft
                                    text: tile.modelData.destination
                                }
                            }
                            KIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                text: L10n.rightToLeft ? Theme.glyph(Icon.ChevronLeft) : Theme.glyph(Icon.ChevronRight)
                                color: Theme.colors.onSurfaceVariant
                            }
                    }
                }
            }
        }
        actions: [
            AppButton {
                objectName: "codeChannelCancel"
                label: L10n.strings.actionCancel
                variant: AppButton.Secondary
                handler: () => sheet.dismiss()
            }
        ]
    }
}
