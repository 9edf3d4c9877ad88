pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Images
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "Change photos": Add or Remove (only when the target has photos), the new photos' queue or the target's photos
// to choose from, the agreement note and "Send request".
SheetPage {
    id: sheet
    objectName: "photoChangeSheet"
    property PhotoChangeSheetModel model: null
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onCloseRequested(): void { sheet.closeWith(true) }
    }

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.model.sheetTitle
        Column {
            width: parent.width
            spacing: 16
            SegmentedToggle {
                objectName: "photoChangeMode"
                visible: sheet.model.showToggle
                width: parent.width
                options: [{value: false, label: L10n.strings.crPhotosAdd, glyph: Theme.glyph(Icon.Plus)},
                          {value: true, label: L10n.strings.crPhotosRemove, glyph: Theme.glyph(Icon.DeleteOutline)}]
                selected: sheet.model.removing
                onChangeRequested: value => sheet.model.setRemoving(value)
            }
            // Kept while removing: switching modes keeps the queued photos.
            PhotoQueueField {
                visible: !sheet.model.removing
                width: parent.width
                queueKey: sheet.model.photoKey
                label: L10n.strings.crPhotosNew
            }
            KText {
                visible: sheet.model.removing
                width: parent.width
                text: L10n.strings.crPhotosPick
                style: Theme.text.bodyMedium
                wrapMode: Text.Wrap
            }
            Flow {
                objectName: "photoChangeTiles"
                visible: sheet.model.removing
                width: parent.width
                spacing: 8
                Repeater {
                    model: sheet.model.tiles
                    delegate: Tappable {
                        id: tile
                        required property var modelData
                        objectName: "photoChangeTile_" + modelData.id
                        width: 76
                        height: 76
                        radius: 12
                        text: modelData.name
                        Accessible.role: Accessible.CheckBox
                        Accessible.checkable: true
                        checked: modelData.chosen
                        onClicked: sheet.model.toggle(modelData.id)
                        background: Rectangle {
                            radius: 12
                            color: "transparent"
                            clip: true
                            AttachmentImage {
                                anchors.fill: parent
                                attachmentId: tile.modelData.id
                                url: tile.modelData.url
                                thumbnailUrl: tile.modelData.thumbnailUrl
                                thumbnail: true
                            }
                            Rectangle {
                                objectName: "photoChangeVeil"
                                anchors.fill: parent
                                visible: tile.modelData.chosen
                                radius: 12
                                color: Qt.rgba(Theme.colors.error.r, Theme.colors.error.g, Theme.colors.error.b, 0.45)
                                border.width: 2
                                border.color: Theme.colors.error
                                KIcon {
                                    anchors.centerIn: parent
                                    size: 28
                                    color: "white"
                                    text: Theme.glyph(Icon.DeleteOutline)
                                }
                            }
                        }
                        contentItem: null
                    }
                }
            }
            NeedsAgreementNote {
                width: parent.width
                text: sheet.model.agreementNote
            }
            InlineError {
                visible: sheet.model.generalError.length > 0
                width: parent.width
                message: sheet.model.generalError
            }
        }
        actions: [
            AppButton {
                objectName: "crSend"
                width: parent ? parent.width : 320
                glyph: Theme.glyph(Icon.Send)
                mirrorGlyph: true
                label: L10n.strings.crSend
                busy: sheet.model.busy
                enabled: sheet.model.canSend
                handler: () => sheet.model.send()
            }
        ]
    }
}
