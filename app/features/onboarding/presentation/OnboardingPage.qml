import QtQuick
import Kivora.Theme
import Kivora.Widgets
import Kivora.Onboarding

// One onboarding page: its scene 250 high, 32, the title, 12, the body at most 360 wide, 32; centred while it fits.
CenteredScroll {
    id: page
    required property onboardingPage modelData
    required property int index
    objectName: "onboardingPage" + index

    SceneArt {
        objectName: "onboardingScene"
        width: parent.width
        height: 250
        scene: page.modelData.scene
    }
    Item { width: 1; height: 32 }
    KText {
        objectName: "onboardingTitle"
        width: parent.width
        style: Theme.text.headlineSmall
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: page.modelData.title
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Item { width: 1; height: 12 }
    KText {
        objectName: "onboardingBody"
        width: Math.min(parent.width, 360)
        anchors.horizontalCenter: parent.horizontalCenter
        style: Theme.text.bodyLarge
        color: Theme.colors.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: page.modelData.body
    }
    Item { width: 1; height: 32 }
}
