import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The entry sheet's fields on their own, for looking at them: an amount with its hints, the discount with its
// help line, the large centred amount, and a date field plain and dense.
Rectangle {
    id: root
    objectName: "moneyFieldsGallery"
    required property AmountFieldModel amount
    required property AmountFieldModel discount
    required property AmountFieldModel hero
    required property DateFieldModel date
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Column {
        x: L10n.rightToLeft ? root.width - width - 16 : 16
        y: 16
        width: Math.min(root.width - 32, 480)
        spacing: 20

        AmountField {
            width: parent.width
            model: root.amount
        }
        DiscountField {
            width: parent.width
            model: root.discount
        }
        HeroAmountField {
            width: parent.width
            model: root.hero
        }
        DateField {
            width: parent.width
            model: root.date
        }
        DateField {
            width: parent.width
            model: root.date
            dense: true
        }
    }
}
