import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.AppConfig
import Kivora.Notifications

// The banner column under the header: the update banner, the server's home banner and the shop suggestion,
// each taking no space when it has nothing to say. Their models decide; a banner is made only once it shows.
Column {
    id: banners
    objectName: "homeBanners"
    property var data_
    property bool hidden: false
    property HomeScreenState model
    readonly property bool shopModeSuggested: model ? model.shopModeSuggested : false
    spacing: 12

    UpdateAvailableBannerModel { id: update }
    HomeBannerSlotModel { id: serverBanner }
    ShopSuggestionCardModel {
        id: shop
        suggested: banners.shopModeSuggested
    }

    Loader {
        active: update.shown
        visible: active
        width: banners.width
        sourceComponent: Component {
            UpdateAvailableBanner { model: update }
        }
    }
    Loader {
        id: slot
        active: serverBanner.shown
        visible: active
        width: banners.width
        sourceComponent: slotView
    }
    Loader {
        id: suggestion
        active: shop.shown
        visible: active
        width: banners.width
        sourceComponent: suggestionView
    }

    Component {
        id: slotView
        HomeBannerSlot {}
    }
    Component {
        id: suggestionView
        ShopSuggestionCard {}
    }
    Binding { target: slot.item; property: "model"; value: serverBanner; when: slot.status === Loader.Ready }
    Binding { target: suggestion.item; property: "model"; value: shop; when: suggestion.status === Loader.Ready }
}
