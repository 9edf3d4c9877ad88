import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// Amounts for looking at them: the three sizes, an adaptive amount in a narrow box (compact, tappable), one
// that fits at three quarters (scaled), and a hidden one.
Rectangle {
    id: root
    objectName: "moneyPreview"
    property bool hidden: true
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Column {
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12
        MoneyText { amount: 1250000; currency: "IQD"; size: 0 }
        MoneyText { amount: -15050; currency: "USD"; size: 1 }
        MoneyText { amount: 98765000; currency: "IQD"; size: 2 }
        AdaptiveMoneyText {
            objectName: "compactMoney"
            width: 120
            amount: 2500000000
            currency: "IQD"
            size: 2
        }
        AdaptiveMoneyText {
            objectName: "scaledMoney"
            width: 240
            amount: 2500000000
            currency: "IQD"
            size: 2
        }
        AdaptiveMoneyText {
            objectName: "hiddenMoney"
            amount: 2500000000
            currency: "IQD"
            size: 1
            hidden: root.hidden
            animate: true
        }
    }
}
