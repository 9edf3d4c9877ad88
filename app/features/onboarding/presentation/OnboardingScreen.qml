import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Onboarding

// Three pages that explain the service to a newcomer: Skip at the top (gone on the last page), the pager (swiped
// or dragged with the mouse, in the reading direction), the dots and the main button (Next, or Get started).
Page {
    id: screen
    objectName: "onboardingScreen"
    property OnboardingScreenState model: OnboardingScreenState {}
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    // The keyboard turns the pages as a swipe does: the arrow towards the reading direction's end goes on (the
    // left one in Kurdish and Arabic), the other one and Escape go back; on the first page Escape is the host's.
    focus: true
    Keys.onPressed: (event) => {
        const forward = L10n.rightToLeft ? Qt.Key_Left : Qt.Key_Right
        const backward = L10n.rightToLeft ? Qt.Key_Right : Qt.Key_Left
        let to = -1
        if (event.key === forward) to = Math.min(pager.currentIndex + 1, pager.count - 1)
        else if (event.key === backward || event.key === Qt.Key_Escape) to = pager.currentIndex - 1
        if (to < 0) return
        event.accepted = true
        pager.currentIndex = to
    }

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }

    Item {
        id: topRow
        width: parent.width
        height: 56
        AppButton {
            id: skip
            objectName: "onboardingSkip"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            expand: false
            variant: AppButton.Text
            label: L10n.strings.actionSkip
            readonly property bool shown: !screen.model.lastPage
            enabled: shown
            opacity: shown ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
            handler: () => screen.model.skip()
        }
    }

    ListView {
        id: pager
        objectName: "onboardingPager"
        anchors.top: topRow.bottom
        anchors.bottom: dots.top
        width: parent.width
        clip: true
        orientation: ListView.Horizontal  // the mirroring lays the pages out from the right in Kurdish and Arabic
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: Motion.of(300)
        highlightMoveVelocity: -1
        boundsBehavior: Flickable.StopAtBounds
        model: screen.model.pages
        delegate: OnboardingPage {
            width: pager.width
            height: pager.height
        }
        // A screen made on another page (a fixture) opens there; the pager's own start at 0 is not a settle.
        property bool ready: false
        Component.onCompleted: {
            pager.currentIndex = screen.model.index;
            pager.positionViewAtIndex(screen.model.index, ListView.Beginning);
            pager.ready = true;
        }
        onCurrentIndexChanged: if (ready) screen.model.settle(currentIndex)
        Connections {
            target: screen.model
            function onMoveTo(index: int): void { pager.currentIndex = index }
        }
    }

    OnboardingDots {
        id: dots
        anchors.bottom: start.top
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        count: 3
        current: screen.model.index
    }

    AppButton {
        id: start
        objectName: "onboardingPrimary"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 520)
        label: screen.model.primaryLabel
        glyph: screen.model.lastPage ? "" : Theme.glyph(Icon.ArrowRight)  // arrow to the end
        mirrorGlyph: true
        handler: () => screen.model.primary()
    }
}
