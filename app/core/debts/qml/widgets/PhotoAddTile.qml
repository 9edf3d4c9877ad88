import QtQuick
import QtQuick.Templates as T
import Kivora.Theme

// The photo field's add tile: a plus on a dashed-looking outline, at 40% while no room is left.
T.AbstractButton {
    id: control
    property string label
    implicitWidth: 76
    implicitHeight: 76
    opacity: enabled ? 1 : 0.4
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Text {
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.iconFontFamily
        font.pixelSize: 28
        color: Theme.colors.primary
        text: Theme.glyph(Icon.Plus)
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: 12
        color: control.down ? Theme.colors.surfaceContainerHighest
               : control.hovered ? Theme.colors.surfaceContainerHigh : Theme.colors.surfaceContainerLow
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.colors.primary : Theme.colors.outlineVariant
    }
}
