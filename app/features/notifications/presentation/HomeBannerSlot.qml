import QtQuick
import Kivora.L10n
import Kivora.Notifications

// The place of the server's home banner: nothing (no size) without one; else its card with 16 below it.
Item {
    id: slot
    objectName: "homeBannerSlot"
    property HomeBannerSlotModel model: null
    Component.onCompleted: if (slot.model === null) slot.model = ownModel.createObject(slot) as HomeBannerSlotModel
    readonly property bool shown: model ? model.shown : false
    // Its own direction: the card is also shown outside the home (previews, tests).
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    visible: shown
    implicitWidth: shown ? card.implicitWidth : 0
    implicitHeight: shown ? card.implicitHeight + 16 : 0

    Component {
        id: ownModel
        HomeBannerSlotModel {}
    }

    HomeBannerCard {
        id: card
        objectName: "homeBannerCard"
        visible: slot.shown
        width: slot.width
        title: slot.model ? slot.model.title : ""
        body: slot.model ? slot.model.body : ""
        tappable: slot.model ? slot.model.tappable : false
        dismissible: slot.model ? slot.model.dismissible : false
        glyph: slot.model ? slot.model.glyph : ""
        forwardGlyph: slot.model ? slot.model.forwardGlyph : ""
        closeGlyph: slot.model ? slot.model.closeGlyph : ""
        closeLabel: slot.model ? slot.model.closeLabel : ""
        onClicked: if (tappable) slot.model.open()
        onDismissed: slot.model.dismiss()
    }
}
