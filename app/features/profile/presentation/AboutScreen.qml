pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Data
import Kivora.L10n
import Kivora.Routing
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// About the app: logo, name, version, the description, "Follow us", "Contact us", the company and "Licenses".
// Without the server's record: the name, version, the built-in description and the licences only.
FormPage {
    id: screen
    objectName: "aboutScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property AboutScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as AboutScreenModel
    Component {
        id: ownModel
        AboutScreenModel {}
    }
    showAppBar: true
    appBarTitle: L10n.strings.aboutApp

    // The route's data keys, reloaded when this page becomes the one shown and every minute while it stays so.
    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    BrandLogo {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 72
    }
    Item { width: 1; height: 16 }
    KText {
        objectName: "aboutName"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        style: Theme.text.headlineSmall
        text: L10n.strings.appName
    }
    KText {
        objectName: "aboutVersion"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        style: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
        text: screen.model !== null ? screen.model.versionLine : ""
    }
    Item { width: 1; height: 16 }
    AboutText {
        objectName: "aboutText"
        width: parent.width
        model: screen.model
    }
    Item { width: 1; height: 24 }
    SettingsGroup {
        objectName: "aboutFollow"
        visible: screen.model !== null && screen.model.followTiles.length > 0
        width: parent.width
        title: L10n.strings.aboutFollowUs
        Repeater {
            model: screen.model !== null ? screen.model.followTiles : []
            delegate: SettingsTile {
                id: follow
                required property linkTile modelData
                objectName: follow.modelData.key
                glyph: follow.modelData.glyph
                title: follow.modelData.title
                subtitle: follow.modelData.subtitle
                handler: () => screen.model.openFollow(follow.modelData.key)
            }
        }
    }
    Item { visible: screen.model !== null && screen.model.followTiles.length > 0; width: 1; height: 24 }
    SettingsGroup {
        objectName: "aboutContact"
        visible: screen.model !== null && screen.model.contactTiles.length > 0
        width: parent.width
        title: L10n.strings.aboutContact
        Repeater {
            model: screen.model !== null ? screen.model.contactTiles : []
            delegate: SettingsTile {
                id: contact
                required property linkTile modelData
                objectName: "about-" + contact.modelData.key
                glyph: contact.modelData.glyph
                title: contact.modelData.title
                subtitle: contact.modelData.subtitle
                handler: () => screen.model.openContact(contact.modelData.key)
            }
        }
    }
    Item { visible: screen.model !== null && screen.model.contactTiles.length > 0; width: 1; height: 24 }
    KText {
        objectName: "aboutMadeBy"
        visible: text.length > 0
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        style: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
        text: screen.model !== null ? screen.model.madeBy : ""
    }
    Item { width: 1; height: 8 }
    AppButton {
        objectName: "aboutLicenses"
        anchors.horizontalCenter: parent.horizontalCenter
        variant: AppButton.Text
        expand: false
        compact: true
        label: L10n.strings.licenses
        handler: () => screen.model.showLicenses()
    }
}
