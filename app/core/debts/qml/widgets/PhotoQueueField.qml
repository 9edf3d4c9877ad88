pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Theme
import Kivora.Widgets

// A form's photos: the header with the counter, a tile per attached and added photo (with its upload status and
// a remove button), the add tile, and the failure line. The form's queue key picks its photo queue.
Column {
    id: field
    property string queueKey
    property string label
    readonly property PhotoQueueFieldModel model: fieldModel
    spacing: 8

    PhotoQueueFieldModel {
        id: fieldModel
        queueKey: field.queueKey
        label: field.label
    }

    Item {
        width: field.width
        height: Math.max(headerText.implicitHeight, counterText.implicitHeight)
        KText {
            id: headerText
            objectName: "photoQueueHeader"
            anchors.left: parent.left
            anchors.right: counterText.left
            anchors.rightMargin: 8
            elide: Text.ElideRight
            style: Theme.text.labelLarge
            color: Theme.colors.onSurface
            text: fieldModel.header
        }
        KText {
            id: counterText
            objectName: "photoQueueCounter"
            anchors.right: parent.right
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            text: fieldModel.counter
        }
    }

    Flow {
        width: field.width
        spacing: 8
        Repeater {
            model: fieldModel.tiles
            delegate: PhotoQueueTile {
                required property photoTileView modelData
                tile: modelData
                removeLabel: fieldModel.removeLabel
                retryLabel: fieldModel.retryLabel
                laterLabel: fieldModel.laterLabel
                onRemoveRequested: modelData.kind === PhotoTileKind.Existing ? fieldModel.removeExisting(modelData.key)
                                                                            : fieldModel.remove(modelData.key)
                onRetryRequested: fieldModel.retry(modelData.key)
            }
        }
        PhotoAddTile {
            objectName: "photo-add"
            visible: fieldModel.showAdd
            enabled: fieldModel.addEnabled
            label: fieldModel.addLabel
            onClicked: fieldModel.add()
        }
    }

    KText {
        objectName: "photoQueueFailed"
        visible: fieldModel.hasFailed
        width: field.width
        wrapMode: Text.Wrap
        style: Theme.text.bodySmall
        color: Theme.colors.error
        text: fieldModel.failedText
    }
}
