pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// The common questions, one card each that opens on its own (headed by category only when there are two or
// more), then "Contact support".
FormPage {
    id: screen
    objectName: "helpScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property HelpScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as HelpScreenModel
    Component {
        id: ownModel
        HelpScreenModel {}
    }
    showAppBar: true
    appBarTitle: L10n.strings.helpFaq

    Column {
        objectName: "helpList"
        width: parent.width
        spacing: 8
        Repeater {
            model: screen.model !== null ? screen.model.rows : []
            delegate: Column {
                id: row
                required property helpRow modelData
                width: parent ? parent.width : 0
                KText {
                    objectName: "helpHeading"
                    visible: row.modelData.heading
                    width: row.width
                    topPadding: 8
                    style: Theme.text.labelLarge
                    weight: Font.Bold
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                    text: row.modelData.question
                    Accessible.role: Accessible.Heading
                    Accessible.name: row.modelData.question
                }
                HelpCard {
                    objectName: row.modelData.key
                    visible: !row.modelData.heading
                    width: row.width
                    question: row.modelData.question
                    answer: row.modelData.answer
                }
            }
        }
    }
    Item { width: 1; height: 24 }
    AppButton {
        objectName: "helpContactSupport"
        width: parent.width
        variant: AppButton.Secondary
        glyph: Theme.glyph(Icon.FaceAgent)
        label: L10n.strings.contactSupport
        handler: () => screen.model.contactSupport()
    }
}
