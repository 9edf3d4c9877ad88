import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A tappable amber box with a hint icon and the suggestion in bold.
Item {
    id: suggestion
    objectName: "amountSuggestion"
    property string text: ""
    property bool centred: false
    signal tapped()
    implicitHeight: box.height

    Rectangle {
        id: box
        x: suggestion.centred ? (suggestion.width - width) / 2 : (suggestion.LayoutMirroring.enabled ? suggestion.width - width : 0)
        width: Math.min(suggestion.width, row.implicitWidth + 24)
        height: row.implicitHeight + 12
        radius: 10
        color: Theme.kColors.warningContainer
        Row {
            id: row
            x: 12
            y: 6
            spacing: 6
            KIcon {
                size: 16
                color: Theme.kColors.onWarningContainer
                text: Theme.glyph(Icon.Lightbulb)
            }
            KText {
                weight: Font.Bold
                color: Theme.kColors.onWarningContainer
                text: suggestion.text
            }
        }
        Tappable {
            anchors.fill: parent
            radius: 10
            Accessible.name: suggestion.text
            onClicked: suggestion.tapped()
        }
    }
}
