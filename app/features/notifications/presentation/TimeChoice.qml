import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// One time of the clock sheet: its label on one line, shrunk to fit; filled when it is the current one, and
// announced as a selected choice.
T.AbstractButton {
    id: cell
    property bool selected: false
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    checked: cell.selected
    Accessible.name: cell.text
    Accessible.onPressAction: cell.clicked()
    Keys.onReturnPressed: cell.clicked()
    Keys.onEnterPressed: cell.clicked()
    Keys.onSpacePressed: cell.clicked()
    background: Rectangle {
        radius: 12
        color: cell.selected ? Theme.colors.primary : Theme.colors.surfaceContainerHigh
        StateLayer {
            radius: 12
            color: cell.selected ? Theme.colors.onPrimary : Theme.colors.onSurface
            tone: StateLayer.Subtle
            pressed: cell.down
            hovered: cell.hovered
        }
        FocusRing {
            shown: cell.visualFocus
            baseRadius: 12
        }
    }
    contentItem: KText {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        style: Theme.text.labelLarge
        color: cell.selected ? Theme.colors.onPrimary : Theme.colors.onSurface
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        maximumLineCount: 1
        text: cell.text
        Accessible.ignored: true
    }
}
