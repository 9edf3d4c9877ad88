import QtQuick
import Kivora.Widgets

// One of the four drawn scenes (ArtScene.Welcome, Ledger, Agree, Reminder), letterboxed into the full available
// width and the given height. Decorative: hidden from accessibility.
Item {
    id: art
    objectName: "sceneArt"
    property int scene: ArtScene.Welcome
    implicitHeight: 240
    Accessible.ignored: true

    ScenePainter {
        objectName: "scenePainter"
        anchors.fill: parent
        scene: art.scene
    }
}
