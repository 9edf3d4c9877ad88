pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.DebtKernel
import Kivora.Home

// The compact balances: a horizontal page view snapping one card at a time (one card alone does not move) over
// every card laid out invisibly (so the carousel is as tall as the tallest card), with the page dots below
// when there is more than one card.
Column {
    id: carousel
    objectName: "summaryCarousel"
    property var data_
    property bool hidden: false
    property HomeScreenState model
    readonly property var cards: model ? model.cards : []
    property int currentIndex: 0
    spacing: 12

    Item {
        width: carousel.width
        // Room under the cards for the light theme's shadow.
        height: sizer.height + 6
        // Every card laid out but not drawn nor read, all at the top, to take the tallest one's height.
        Item {
            id: sizer
            x: 2
            width: parent.width - 4
            height: childrenRect.height
            opacity: 0
            enabled: false
            Accessible.ignored: true
            Repeater {
                model: carousel.cards
                CurrencyCard {
                    required property homeCurrencyCard modelData
                    width: sizer.width
                    card: modelData
                    hidden: carousel.hidden
                    Accessible.ignored: true
                }
            }
        }
        ListView {
            id: pages
            objectName: "summaryPages"
            anchors.fill: parent
            orientation: ListView.Horizontal
            // The pages (and the dots) keep the cards' order from the left in both reading directions.
            LayoutMirroring.enabled: false
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            // One card stands alone: no pages to swipe.
            interactive: carousel.cards.length > 1
            clip: true
            model: carousel.cards
            // The page the user settled on; a new width or a new list of cards keeps it.
            onMovementEnded: {
                const index = indexAt(contentX + width / 2, height / 2)
                if (index < 0 || index === carousel.currentIndex) return
                Haptics.selection()
                carousel.currentIndex = index
            }
            function keepPage() {
                if (count === 0) return
                positionViewAtIndex(Math.min(carousel.currentIndex, count - 1), ListView.Beginning)
            }
            onWidthChanged: keepPage()
            onCountChanged: keepPage()
            delegate: Item {
                id: page
                required property homeCurrencyCard modelData
                width: pages.width
                height: pages.height
                CurrencyCard {
                    x: 2
                    width: parent.width - 4
                    height: sizer.height
                    card: page.modelData
                    hidden: carousel.hidden
                    model: carousel.model
                }
            }
        }
    }
    PageDots {
        visible: carousel.cards.length > 1
        width: carousel.width
        count: carousel.cards.length
        current: carousel.currentIndex
    }
}
