import QtQuick
import Kivora.Ui

// Holds the rest of the app and draws the in-app banner over it, pinned to the top edge: a new message slides
// down from above while fading in, a hidden one leaves the same way; only an upward swipe dismisses it. No push
// reaches the foreground on this build, so the banner never shows here.
Item {
    id: host
    objectName: "inAppBannerHost"
    default property alias content: body.data
    property alias model: bannerModel

    InAppBannerHostModel { id: bannerModel }

    Item {
        id: body
        anchors.fill: parent
    }

    PushBanner {
        id: banner
        objectName: "pushBanner"
        property real slide: -1.2 * height
        property real drag: 0
        width: host.width
        y: slide + drag
        opacity: 0
        visible: bannerModel.shown || leave.running
        title: bannerModel.title
        body: bannerModel.body
        glyph: bannerModel.glyph
        tone: bannerModel.tone
        accessibleName: bannerModel.accessibleName
        closeLabel: bannerModel.closeLabel
        closeGlyph: bannerModel.closeGlyph
        onClicked: bannerModel.open()
        onClosed: bannerModel.dismiss()

        DragHandler {
            id: swipe
            objectName: "pushBannerSwipe"
            target: null
            xAxis.enabled: false
            yAxis.enabled: true
            onTranslationChanged: banner.drag = Math.min(0, translation.y)
            onActiveChanged: {
                if (active) return
                if (banner.drag < -banner.height * 0.3) {
                    bannerModel.dismiss()
                } else {
                    settle.restart()
                }
            }
        }
        NumberAnimation {
            id: settle
            target: banner
            property: "drag"
            to: 0
            duration: Motion.of(250)
            easing.type: Easing.OutCubic
        }
    }

    ParallelAnimation {
        id: enter
        NumberAnimation { target: banner; property: "slide"; from: -1.2 * banner.height; to: 0; duration: Motion.of(250); easing.type: Easing.OutCubic }
        NumberAnimation { target: banner; property: "opacity"; from: 0; to: 1; duration: Motion.of(250); easing.type: Easing.OutCubic }
    }
    ParallelAnimation {
        id: leave
        NumberAnimation { target: banner; property: "slide"; to: -1.2 * banner.height; duration: Motion.of(250); easing.type: Easing.OutCubic }
        NumberAnimation { target: banner; property: "opacity"; to: 0; duration: Motion.of(250); easing.type: Easing.OutCubic }
    }

    property string shownKey: ""
    property bool wasShown: false
    function arrive() {
        leave.stop()
        banner.drag = 0
        enter.restart()
    }
    Connections {
        target: bannerModel
        function onChanged() {
            if (bannerModel.shown && (!host.wasShown || bannerModel.key !== host.shownKey)) {
                host.arrive()
            } else if (!bannerModel.shown && host.wasShown) {
                enter.stop()
                leave.restart()
            }
            host.wasShown = bannerModel.shown
            host.shownKey = bannerModel.key
        }
    }
}
