import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui

// One settings sheet opened over a plain page, for the screen fixtures and the screenshots.
Rectangle {
    id: preview
    property string sheet: "language"
    property SheetHost host: null
    color: Theme.colors.surface

    property SettingsSheetsModel model: SettingsSheetsModel {}
    OverlayHost { anchors.fill: parent; host: preview.host; mirrored: L10n.rightToLeft }
    // Once the overlay host listens.
    Timer { interval: 0; running: true; onTriggered: preview.model.show(preview.sheet) }
}
