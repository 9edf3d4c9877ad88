import QtQuick
import Kivora.L10n
import Kivora.Widgets

// The entry sheet's discount: an amount field and, unless the sheet only forgives, "Remove discount" at the end.
Column {
    id: discount
    objectName: "discount-field"
    required property AmountFieldModel model
    property bool removable: true
    property bool autofocus: false
    signal removeRequested()
    spacing: 4
    AmountField {
        width: discount.width
        model: discount.model
        autofocus: discount.autofocus
    }
    Item {
        visible: discount.removable
        width: discount.width
        height: remove.implicitHeight
        AppButton {
            id: remove
            objectName: "remove-discount"
            anchors.right: parent.right
            variant: AppButton.Text
            compact: true
            expand: false
            label: L10n.strings.discountRemove
            handler: () => discount.removeRequested()
        }
    }
}
