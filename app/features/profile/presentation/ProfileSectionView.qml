import QtQuick
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// One section of the profile: a settings card of its rows, or for the plan its heading over the plan card.
Item {
    id: view
    property profileSection section
    property ProfileScreenModel model: null
    objectName: "profile-section-" + view.section.key
    implicitHeight: loader.item !== null ? (loader.item as Item).implicitHeight : 0
    height: implicitHeight

    Loader {
        id: loader
        width: view.width
        sourceComponent: view.section.key === "plan" ? plan : rows
    }
    Component {
        id: rows
        SettingsGroup {
            width: view.width
            title: view.section.title
            Repeater {
                model: view.section.rows
                delegate: ProfileRowView {
                    required property profileRow modelData
                    width: view.width
                    row: modelData
                    model: view.model
                }
            }
        }
    }
    Component {
        id: plan
        Column {
            width: view.width
            KText {
                objectName: "settingsGroupTitle"
                x: LayoutMirroring.enabled ? 0 : 4
                width: parent.width - 4
                style: Theme.text.labelMedium
                weight: Font.Bold
                color: Theme.colors.onSurfaceVariant
                text: view.section.title
                Accessible.role: Accessible.Heading
                Accessible.name: view.section.title
            }
            Item { width: 1; height: 8 }
            PlanCard { objectName: "profilePlanCard"; width: view.width }
        }
    }
}
