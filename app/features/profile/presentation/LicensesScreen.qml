pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// The open-source licences: the app's logo, name and version, then one row per package; a row opens its text.
// Stands in for a toolkit licence page, which Qt does not have.
FormPage {
    id: screen
    objectName: "licensesScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property LicensesScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as LicensesScreenModel
    Component {
        id: ownModel
        LicensesScreenModel {}
    }
    property int opened: -1
    showAppBar: true
    appBarTitle: L10n.stock.licensesPageTitle

    BrandLogo {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 48
    }
    Item { width: 1; height: 12 }
    KText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        style: Theme.text.titleLarge
        text: L10n.strings.appName
    }
    KText {
        objectName: "licensesVersion"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        style: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
        text: screen.model !== null ? screen.model.versionLine : ""
    }
    Item { width: 1; height: 24 }
    SettingsGroup {
        objectName: "licensesList"
        width: parent.width
        Repeater {
            model: screen.model !== null ? screen.model.entries : []
            delegate: Column {
                id: entry
                required property licenseRow modelData
                required property int index
                width: parent ? parent.width : 0
                SettingsTile {
                    objectName: "license-" + entry.index
                    glyph: Theme.glyph(Icon.FileDocument)
                    title: entry.modelData.package
                    subtitle: L10n.stock.licensesPackageDetailText(entry.modelData.count)
                    handler: () => screen.opened = screen.opened === entry.index ? -1 : entry.index
                }
                KText {
                    objectName: "licenseText-" + entry.index
                    visible: screen.opened === entry.index
                    x: 16
                    width: parent.width - 32
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                    text: entry.modelData.text
                    bottomPadding: 12
                }
            }
        }
    }
}
