import QtQuick
import Kivora.AppConfig

// The maintenance screen with its own model, loaded by address when the gate first blocks: its types stay off the
// start-up path. The gate hands the configuration's message in.
MaintenanceScreen {
    id: page
    property string maintenanceMessage
    model: MaintenanceScreenModel {
        message: page.maintenanceMessage
    }
}
