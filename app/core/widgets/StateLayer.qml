import QtQuick

// The hover and press tint of a pressable shape, laid over it in the content's colour. The tones are the kit's
// three strengths: `Standard` for buttons, `Subtle` for cards and tiles, `Icon` for round icon buttons.
Rectangle {
    id: layer
    enum Tone { Standard, Subtle, Icon }

    property bool pressed: false
    property bool hovered: false
    // Off (no tint at all) while the control cannot be pressed.
    property bool active: true
    property int tone: StateLayer.Standard

    readonly property real pressedOpacity: tone === StateLayer.Subtle ? 0.08 : 0.12
    readonly property real hoveredOpacity: tone === StateLayer.Subtle ? 0.04 : tone === StateLayer.Icon ? 0.08 : 0.06

    anchors.fill: parent
    opacity: !active ? 0 : pressed ? pressedOpacity : hovered ? hoveredOpacity : 0
}
