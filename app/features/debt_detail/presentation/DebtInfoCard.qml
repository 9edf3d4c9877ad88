pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kivora.DebtDetail
import Kivora.Images
import Kivora.Photos
import Kivora.Theme
import Kivora.Widgets

// The card of facts: amounts, due date with its extensions, creation day, reference with its copy button, then the
// photos and the note.
Rectangle {
    id: card
    objectName: "debtInfoCard"
    required property DebtDetailScreenModel model

    implicitHeight: column.implicitHeight + 16
    radius: 20
    color: Theme.colors.surfaceContainerLow
    border.width: 1
    border.color: Theme.kColors.cardBorder

    Column {
        id: column
        x: 16
        y: 8
        width: parent.width - 32

        Repeater {
            model: card.model.infoRowCount
            delegate: Item {
                id: line
                required property int index
                // Read again on every change of the page (the count notifies with it): the same count may hold other rows.
                readonly property infoRow row: card.model.infoRowCount >= 0 ? card.model.infoRow(index) : card.model.infoRow(-1)
                objectName: "infoRow_" + row.key
                // The label and value are one fact; the copy button stays a control inside it.
                Accessible.role: Accessible.StaticText
                Accessible.name: row.spoken
                width: column.width
                height: Math.max(48, Math.max(label.implicitHeight, value.implicitHeight) + 16)
                KIcon {
                    id: icon
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.row.glyph
                    size: 20
                    color: Theme.colors.onSurfaceVariant
                }
                KText {
                    id: label
                    anchors.left: icon.right
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, line.width * 0.4)
                    text: line.row.label
                    color: Theme.colors.onSurfaceVariant
                    elide: Text.ElideRight
                }
                KText {
                    id: value
                    objectName: "infoValue_" + line.row.key
                    anchors.left: label.right
                    anchors.leftMargin: 12
                    anchors.right: copy.visible ? copy.left : parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: line.row.value
                    wrapMode: Text.Wrap
                }
                T.AbstractButton {
                    id: copy
                    objectName: "copyReference"
                    visible: line.row.copyable
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? 40 : 0
                    height: 40
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: card.model.copyTooltip
                    Accessible.onPressAction: card.model.copyReference()
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: card.model.copyTooltip
                    Keys.onReturnPressed: card.model.copyReference()
                    Keys.onEnterPressed: card.model.copyReference()
                    Keys.onSpacePressed: card.model.copyReference()
                    onClicked: card.model.copyReference()
                    background: Item {
                        StateLayer {
                            radius: width / 2
                            color: Theme.colors.onSurface
                            tone: StateLayer.Icon
                            pressed: copy.pressed
                            hovered: copy.hovered
                        }
                        FocusRing {
                            shown: copy.visualFocus
                            baseRadius: width / 2
                        }
                    }
                    contentItem: KIcon { text: Theme.glyph(Icon.ContentCopy); size: 18; color: Theme.colors.onSurfaceVariant }
                }
            }
        }

        Rectangle {
            visible: card.model.attachments.count > 0
            width: parent.width
            height: 1
            color: Theme.kColors.cardBorder
        }
        AttachmentThumbs {
            objectName: "infoPhotos"
            visible: card.model.attachments.count > 0
            width: parent.width
            topPadding: 12
            bottomPadding: 12
            attachments: card.model.attachments
            size: 64
            onExpired: card.model.refreshImages()
        }

        Rectangle {
            visible: card.model.note.length > 0
            width: parent.width
            height: 1
            color: Theme.kColors.cardBorder
        }
        Row {
            visible: card.model.note.length > 0
            width: parent.width
            topPadding: 12
            bottomPadding: 12
            spacing: 12
            KIcon { id: noteIcon; text: Theme.glyph(Icon.NoteOutline); size: 20; color: Theme.colors.onSurfaceVariant }
            KText {
                objectName: "debtNote"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width - noteIcon.width - 12
                text: card.model.note
                wrapMode: Text.Wrap
            }
        }
    }
}
