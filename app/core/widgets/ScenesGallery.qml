pragma ComponentBehavior: Bound

import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The four drawn scenes and the finished success mark, for the screen fixtures and the screenshots.
Rectangle {
    id: gallery
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Grid {
        id: grid
        x: 16
        y: 16
        columns: 2
        spacing: 16
        readonly property real cell: (gallery.width - 32 - 16) / 2
        Repeater {
            model: [ArtScene.Welcome, ArtScene.Ledger, ArtScene.Agree, ArtScene.Reminder]
            SceneArt {
                required property int modelData
                width: grid.cell
                height: Math.min(250, (gallery.height - 32 - 16 - 128) / 2)
                scene: modelData
            }
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: grid.bottom
        anchors.topMargin: 16
        spacing: 32
        SuccessCheck { objectName: "gallerySuccessCheck"; size: 112 }
        SuccessCheck { size: 96 }
    }
}
