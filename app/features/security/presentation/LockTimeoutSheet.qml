pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Security

// "Lock after": one choice per timeout; choosing stores it, then the sheet closes if it is still shown.
SheetPage {
    id: sheet
    objectName: "lockTimeoutSheet"
    // Its own model unless one is handed in (tests, fixtures).
    property LockTimeoutSheetModel model: null
    Component.onCompleted: if (sheet.model === null) sheet.model = ownModel.createObject(sheet) as LockTimeoutSheetModel
    Component {
        id: ownModel
        LockTimeoutSheetModel {}
    }
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        title: L10n.strings.appLockTimeout
        message: L10n.strings.appLockTimeoutHint

        Repeater {
            model: sheet.model.labels
            delegate: ChoiceTile {
                id: tile
                required property string modelData
                required property int index
                objectName: "lockTimeout" + tile.index
                title: tile.modelData
                selected: tile.index === sheet.model.selected
                handler: () => sheet.model.choose(tile.index).then(() => sheet.closeWith(true))
            }
        }
    }
}
