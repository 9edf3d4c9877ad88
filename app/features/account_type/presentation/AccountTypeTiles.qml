pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Widgets
import Kivora.AccountType

// The account group's account-type rows for the profile screen: the type with the request's state, then "Cancel
// request" while one is pending or "Request change" when the server allows one.
Column {
    id: rows
    property AccountTypeTilesModel model: AccountTypeTilesModel {}
    width: parent ? parent.width : 320

    Repeater {
        model: rows.model.tiles
        delegate: SettingsTile {
            id: row
            required property accountTypeTile modelData
            objectName: row.modelData.key
            width: rows.width
            glyph: row.modelData.mirrored && L10n.rightToLeft ? AccountTypeGlyphs.requestBack : row.modelData.glyph
            title: row.modelData.title
            value: row.modelData.value
            subtitle: row.modelData.subtitle
            handler: row.modelData.action.length > 0 ? () => rows.model.run(row.modelData.action) : null
        }
    }
}
