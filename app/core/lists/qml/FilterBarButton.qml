import QtQuick
import QtQuick.Controls
import Kivora.Theme

// A text button of the filter bar: its icon (18 px) and its label on one line, primary when active.
Button {
    id: button
    property string glyph
    property string label
    property bool active: false
    readonly property color tint: active ? Theme.colors.primary : Theme.colors.onSurfaceVariant

    flat: true
    text: label
    Accessible.name: label
    leftPadding: 8
    rightPadding: 8
    contentItem: Row {
        spacing: 6
        Label {
            text: button.glyph
            font.family: Theme.iconFontFamily
            Accessible.ignored: true
            font.pixelSize: 18
            color: button.tint
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: button.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: button.tint
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
