import QtQuick
import Kivora.Theme

// One symbol of the icon font, `size` px, hidden from accessibility (the control around it carries the name).
Text {
    property real size: 24
    textFormat: Text.PlainText
    font.family: Theme.iconFontFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
    color: Theme.colors.onSurface
    Accessible.ignored: true
}
