import QtQuick
import Kivora.Ui
import Kivora.Notifications

// Holds the rest of the app and draws the in-app banner over it, pinned to the top edge: a new message slides
// down from above while fading in, a hidden one leaves the same way; only an upward swipe dismisses it. No push
// reaches the foreground on this build, so the banner never shows here.
Item {
    id: host
    objectName: "inAppBannerHost"
    default property alias content: body.data
    // Its own unless one is given (fixtures).
    property InAppBannerHostModel model: null
    Component.onCompleted: if (host.model === null) host.model = ownModel.createObject(host) as InAppBannerHostModel
    readonly property InAppBannerHostModel bannerModel: host.model

    Component {
        id: ownModel
        InAppBannerHostModel {}
    }

    Item {
        id: body
        anchors.fill: parent
    }

    PushBanner {
        id: banner
        objectName: "pushBanner"
        enabled: host.bannerModel !== null
        // Its own direction: it sits outside whatever mirrors the screens.
        LayoutMirroring.enabled: host.bannerModel !== null && host.bannerModel.rightToLeft
        LayoutMirroring.childrenInherit: true
        property real slide: 0  // a value, not a binding: the animations own it
        property real drag: 0
        width: host.width
        y: slide + drag
        opacity: 0
        visible: (host.bannerModel !== null && host.bannerModel.shown) || leave.running
        title: host.bannerModel ? host.bannerModel.title : ""
        body: host.bannerModel ? host.bannerModel.body : ""
        glyph: host.bannerModel ? host.bannerModel.glyph : ""
        tone: host.bannerModel ? host.bannerModel.tone : ""
        accessibleName: host.bannerModel ? host.bannerModel.accessibleName : ""
        closeLabel: host.bannerModel ? host.bannerModel.closeLabel : ""
        closeGlyph: host.bannerModel ? host.bannerModel.closeGlyph : ""
        onClicked: host.bannerModel.open()
        onClosed: host.bannerModel.dismiss()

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
                    host.bannerModel.dismiss()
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
    // Screen readers announce the banner as it comes, as an alert that shows with it (the banner is a button,
    // whose insides they do not read).
    Item {
        objectName: "pushBannerAlert"
        x: banner.x
        y: banner.y
        width: banner.width
        height: banner.height
        visible: host.bannerModel !== null && host.bannerModel.shown
        Accessible.role: Accessible.AlertMessage
        Accessible.name: banner.accessibleName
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
        target: host.bannerModel
        function onChanged() { host.follow() }
    }
    onBannerModelChanged: follow()
    function follow() {
        const m = host.bannerModel
        if (m === null) return
        if (m.shown && (!host.wasShown || m.key !== host.shownKey)) {
            host.arrive()
        } else if (!m.shown && host.wasShown) {
            enter.stop()
            leave.restart()
        }
        host.wasShown = m.shown
        host.shownKey = m.key
    }
}
