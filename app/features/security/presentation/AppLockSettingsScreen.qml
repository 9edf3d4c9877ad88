import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Theme
import Kivora.Widgets
import Kivora.Security

// Turning the app lock on and off, changing the PIN, biometric unlock and how soon the app locks. Every change of
// the PIN goes through the PIN flow; the screen follows the lock state.
FormPage {
    id: screen
    objectName: "appLockSettingsScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property AppLockSettingsModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as AppLockSettingsModel
    Component {
        id: ownModel
        AppLockSettingsModel {}
    }
    showAppBar: true
    appBarTitle: L10n.strings.appLock

    IconBadge {
        objectName: "appLockBadge"
        anchors.horizontalCenter: parent.horizontalCenter
        size: 72
        glyph: screen.model.badgeGlyph
    }
    Item { width: 1; height: 16 }
    KText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        style: Theme.text.bodyLarge
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        text: L10n.strings.appLockIntro
    }
    Item { width: 1; height: 24 }
    AppButton {
        objectName: "appLockTurnOn"
        visible: !screen.model.lockEnabled
        width: parent.width
        label: L10n.strings.appLockTurnOn
        glyph: screen.model.lockGlyph
        handler: () => screen.model.turnOn()
    }
    SettingsGroup {
        objectName: "appLockRows"
        visible: screen.model.lockEnabled
        width: parent.width

        SettingsTile {
            objectName: "appLockChangePin"
            glyph: screen.model.changePinGlyph
            title: L10n.strings.appLockChangePin
            handler: () => screen.model.changePin()
        }
        SettingsTile {
            id: biometricRow
            objectName: "appLockBiometric"
            visible: screen.model.biometricRow
            glyph: screen.model.biometricGlyph
            title: L10n.strings.appLockBiometric
            handler: () => screen.model.toggleBiometric()
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            checked: screen.model.biometric
            // Made by the tile's loader, outside this file's context.
            // qmllint disable unqualified
            trailing: Component {
                KSwitch {
                    objectName: "lockSwitch"
                    checked: screen.model.biometric
                    onToggled: screen.model.setBiometric(checked)
                }
            }
            // qmllint enable unqualified
        }
        SettingsTile {
            objectName: "appLockTimeout"
            glyph: screen.model.timeoutGlyph
            title: L10n.strings.appLockTimeout
            subtitle: L10n.strings.appLockTimeoutHint
            value: screen.model.timeoutText
            handler: () => screen.model.chooseTimeout()
        }
    }
    Item { visible: screen.model.lockEnabled; width: 1; height: 24 }
    AppButton {
        objectName: "appLockTurnOff"
        visible: screen.model.lockEnabled
        width: parent.width
        variant: AppButton.Text
        label: L10n.strings.appLockTurnOff
        handler: () => screen.model.turnOff()
    }
}
