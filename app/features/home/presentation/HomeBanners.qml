import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.AppConfig
import Kivora.Friends
import Kivora.Notifications

// The banner column under the header: the update banner, the server's home banner and the shop suggestion,
// each taking no space when it has nothing to say.
Column {
    id: banners
    objectName: "homeBanners"
    property var data_
    property bool hidden: false
    property HomeScreenState model
    readonly property bool shopModeSuggested: model ? model.shopModeSuggested : false
    spacing: 12

    UpdateAvailableBanner {
        width: banners.width
        model: UpdateAvailableBannerModel {}
    }
    HomeBannerSlot {
        width: banners.width
    }
    ShopSuggestionCard {
        width: banners.width
        suggested: banners.shopModeSuggested
    }
}
