import QtQuick
import QtQuick.Controls
import Kivora.Theme

// The empty view of the lists gallery.
Label {
    objectName: "previewEmpty"
    horizontalAlignment: Text.AlignHCenter
    text: "∅"
    font.pixelSize: 28
    color: Theme.colors.onSurfaceVariant
}
