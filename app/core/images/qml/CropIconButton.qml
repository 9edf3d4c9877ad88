import QtQuick
import QtQuick.Templates as T
import Kivora.Theme

// A round icon button of the crop editor's top bar: one name for screen readers, Space or Enter presses it, a
// ring while the keyboard has it, and an optional tooltip.
T.AbstractButton {
    id: control
    property string glyph: ""
    property string label: ""
    property string tip: ""

    implicitWidth: 48
    implicitHeight: 48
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
        font.pixelSize: 24
        color: Theme.colors.onSurface
        text: control.glyph
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: width / 2
        color: control.down ? Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.12)
               : control.hovered ? Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.06)
               : "transparent"
        Rectangle {
            visible: control.visualFocus
            anchors.fill: parent
            anchors.margins: -2
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.primary
        }
    }

    T.ToolTip {
        objectName: control.objectName + "Tip"
        parent: control
        visible: control.tip.length > 0 && (control.hovered || control.visualFocus)
        delay: 500
        text: control.tip
        y: control.height + 4
        padding: 8
        contentItem: Text {
            textFormat: Text.PlainText
            font: Theme.text.bodySmall.font
            color: Theme.colors.onInverseSurface
            text: control.tip
        }
        background: Rectangle { radius: 6; color: Theme.colors.inverseSurface }
    }
}
