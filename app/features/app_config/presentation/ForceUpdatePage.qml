import QtQuick
import Kivora.AppConfig

// The forced-update screen with its own model, loaded by address when the gate first blocks.
ForceUpdateScreen {
    model: ForceUpdateScreenModel {}
}
