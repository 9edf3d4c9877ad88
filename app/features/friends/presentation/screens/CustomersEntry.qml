import QtQuick
import Kivora.FriendsScreens
import Kivora.Widgets
import Kivora.Theme

// "Customers", only in shop mode; nothing (no height) otherwise.
Item {
    id: entry
    objectName: "customersEntry"
    property CustomersEntryModel model: ownModel
    visible: model.shown
    implicitHeight: model.shown ? button.implicitHeight : 0

    CustomersEntryModel { id: ownModel }

    AppButton {
        id: button
        objectName: "customersButton"
        width: entry.width
        variant: AppButton.Secondary
        glyph: Theme.glyph(Icon.Cart)
        label: entry.model.label
        handler: () => entry.model.open()
    }
}
