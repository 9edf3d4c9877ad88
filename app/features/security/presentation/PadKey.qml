import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// One key of the PIN pad: a circle of `size` with a text (on the highest surface container at 60 %) or a symbol
// (on no fill), a press ripple, spoken as a button with its spoken label only. Disabled, its text shows at 38 %.
T.AbstractButton {
    id: key
    property real size: 72
    property string label: ""
    property string glyph: ""
    property string spokenLabel: ""
    property var handler: null
    readonly property bool iconKey: glyph.length > 0

    width: size
    height: size
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: spokenLabel
    Accessible.onPressAction: key.activate()
    onClicked: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    function activate() {
        const run = handler
        if (key.enabled && typeof run === "function") run()
    }

    background: Rectangle {
        radius: width / 2
        color: key.iconKey ? "transparent"
                           : Qt.rgba(Theme.colors.surfaceContainerHighest.r, Theme.colors.surfaceContainerHighest.g,
                                     Theme.colors.surfaceContainerHighest.b, 0.6)
        StateLayer {
            radius: width / 2
            color: Theme.colors.onSurface
            pressed: key.down
            hovered: key.hovered
            Behavior on opacity { NumberAnimation { duration: Motion.of(120) } }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.primary
            visible: key.visualFocus
        }
    }

    contentItem: Item {
        KText {
            visible: !key.iconKey
            anchors.centerIn: parent
            style: Theme.text.headlineSmall
            weight: Font.Bold
            color: Theme.colors.onSurface
            opacity: key.enabled ? 1 : 0.38
            text: key.label
            Accessible.ignored: true
        }
        KIcon {
            visible: key.iconKey
            anchors.centerIn: parent
            size: 26
            color: Theme.colors.onSurface
            text: key.glyph
        }
    }
}
