pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Routing
import Kivora.Widgets
import Kivora.Reports

// The eight reports in three groups, 24 apart; a row opens its report on top of the list.
FormPage {
    id: screen
    objectName: "reportsScreen"
    property ReportsScreenModel model: ownModel
    ReportsScreenModel {
        id: ownModel
    }
    showAppBar: true
    appBarTitle: screen.model.title

    Column {
        objectName: "reportsSections"
        width: parent.width
        spacing: 24
        Repeater {
            model: screen.model.sections
            delegate: SettingsGroup {
                id: group
                required property reportListSection modelData
                width: parent ? parent.width : 0
                title: group.modelData.title
                Repeater {
                    // Hidden itself, so the group's dividers count only the rows it makes.
                    visible: false
                    model: group.modelData.rows
                    delegate: SettingsTile {
                        id: tile
                        required property reportListRow modelData
                        objectName: "reportRow-" + tile.modelData.word
                        width: parent ? parent.width : 0
                        glyph: tile.modelData.glyph
                        title: tile.modelData.title
                        subtitle: tile.modelData.hint
                        handler: () => screen.model.open(tile.modelData.word)
                    }
                }
            }
        }
    }
}
