import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// Amounts for looking at them: the three sizes, an adaptive amount in a narrow box (compact, tappable), one
// that fits at three quarters (scaled), and one hidden while `amounts` (the home screen's hide-amounts flag) says so.
// Each starts at the start side.
Rectangle {
    id: root
    objectName: "moneyPreview"
    // Has `hidden`; without it the amount is hidden.
    property var amounts: null
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Column {
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12
        MoneyText { anchors.left: parent.left; amount: 1250000; currency: "IQD"; size: 0 }
        MoneyText { anchors.left: parent.left; amount: -15050; currency: "USD"; size: 1 }
        MoneyText { anchors.left: parent.left; amount: 98765000; currency: "IQD"; size: 2 }
        AdaptiveMoneyText {
            anchors.left: parent.left
            objectName: "compactMoney"
            width: 120
            amount: 2500000000
            currency: "IQD"
            size: 2
        }
        AdaptiveMoneyText {
            anchors.left: parent.left
            objectName: "scaledMoney"
            width: 240
            amount: 2500000000
            currency: "IQD"
            size: 2
        }
        AdaptiveMoneyText {
            anchors.left: parent.left
            objectName: "hiddenMoney"
            amount: 2500000000
            currency: "IQD"
            size: 1
            hidden: root.amounts ? root.amounts.hidden : true
            animate: true
        }
    }
}
