pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Widgets
import Kivora.DebtKernel
import Kivora.Debts
import Kivora.Home
import Kivora.Theme

// The desktop grid's recent activity: at most six items, then "See all" at the end side.
AnalyticsCard {
    id: card
    objectName: "activityCard"
    property homeCard data_
    property bool hidden: false
    property HomeScreenState model
    glyph: Theme.glyph(Icon.History)
    title: data_.title

    Repeater {
        model: card.data_.items
        HomeActivityRow {
            required property activityTile modelData
            width: card.width - 32
            data_: modelData
            hidden: card.hidden
            model: card.model
        }
    }
    Item {
        width: card.width - 32
        height: seeAll.implicitHeight
        AppButton {
            id: seeAll
            objectName: "activitySeeAll"
            anchors.right: parent.right
            expand: false
            compact: true
            variant: AppButton.Text
            label: L10n.strings.seeAll
            handler: () => card.model.seeAllActivity()
        }
    }
}
