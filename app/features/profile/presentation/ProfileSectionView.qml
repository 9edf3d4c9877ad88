pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// One section of the profile: a settings card of its rows, or for the plan its heading over the plan card.
Column {
    id: view
    property profileSection section
    property ProfileScreenModel model: null
    readonly property bool isPlan: view.section.key === "plan"
    objectName: "profile-section-" + view.section.key

    SettingsGroup {
        visible: !view.isPlan
        width: view.width
        title: view.section.title
        Repeater {
            model: view.isPlan ? [] : view.section.rows
            delegate: ProfileRowView {
                required property profileRow modelData
                width: view.width
                row: modelData
                model: view.model
            }
        }
    }
    KText {
        visible: view.isPlan
        x: LayoutMirroring.enabled ? 0 : 4
        width: view.width - 4
        bottomPadding: 8
        style: Theme.text.labelMedium
        weight: Font.Bold
        color: Theme.colors.onSurfaceVariant
        text: view.section.title
        Accessible.role: Accessible.Heading
        Accessible.name: view.section.title
    }
    // Made only for the plan section (the card loads the plan while it is shown).
    Loader {
        objectName: "profilePlanCard"
        active: view.isPlan
        width: view.width
        source: "PlanCard.qml"
    }
}
