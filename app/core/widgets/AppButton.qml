import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The standard button of screens, sheets and dialogs. `handler` is a function: without one, or with `enabled`
// false (its own or a parent's), the button is disabled, looks it and is announced so; while `busy` a spinner takes
// the caption's place, the button keeps its enabled look and ignores presses. A press plays the selection click, then runs the action. Space or Enter presses it with the
// keyboard; its place shows as a ring. `glyph` is an icon-font character shown before the caption.
T.Button {
    id: control

    enum Variant { Primary, Secondary, Text, Danger }

    property string label: ""
    property var handler: null
    property int variant: AppButton.Primary
    property bool busy: false
    property string glyph: ""
    // The icon points along the reading direction, so it turns in right-to-left layouts.
    property bool mirrorGlyph: false
    property bool expand: true
    property bool compact: false

    readonly property bool hasAction: typeof handler === "function"
    // What the button looks like follows what it does: a screen's `enabled: false` greys it as a missing handler does.
    readonly property bool usable: control.enabled && hasAction
    readonly property bool filled: variant === AppButton.Primary || variant === AppButton.Danger
    readonly property buttonStyle style: variant === AppButton.Secondary ? Theme.components.outlinedButton
                                 : variant === AppButton.Text ? Theme.components.textButton
                                 : Theme.components.filledButton
    readonly property color foreground: {
        if (!usable) return Theme.components.filledButton.disabledForeground
        switch (variant) {
        case AppButton.Secondary: return Theme.colors.onSurface
        case AppButton.Text: return Theme.colors.primary
        case AppButton.Danger: return Theme.colors.onError
        default: return Theme.colors.onPrimary
        }
    }
    readonly property color fill: {
        if (!filled) return variant === AppButton.Secondary ? style.background : "transparent"
        if (!usable) return Theme.components.filledButton.disabledBackground
        return variant === AppButton.Danger ? Theme.colors.error : Theme.colors.primary
    }
    readonly property real sidePadding: compact ? 16 : variant === AppButton.Text ? 12 : 24

    enabled: hasAction
    text: label
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: Math.max(compact ? 0 : style.minWidth, body.implicitWidth + 2 * sidePadding)
    // The compact look is 40 high; the tap target around it stays at the platform minimum of 48.
    implicitHeight: compact ? 48 : style.minHeight
    width: expand && parent ? parent.width : implicitWidth
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: control.activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    onClicked: activate()

    function activate() {
        if (!usable || busy) return
        Haptics.selection()
        const run = handler
        run()
    }

    scale: press.value
    PressScale {
        id: press
        objectName: "pressScale"
        enabled: control.usable && !control.busy
        down: control.down
    }

    background: Item {
        Rectangle {
            objectName: "appButtonBody"
            y: (parent.height - height) / 2
            width: parent.width
            height: control.compact ? 40 : parent.height
            radius: control.compact ? 12 : control.style.radius
            color: control.fill
            border.width: control.variant === AppButton.Secondary ? 1 : 0
            border.color: control.usable ? control.style.borderColor
                                            : Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g,
                                                      Theme.colors.onSurface.b, 0.12)
            // Hover and press tint in the foreground colour.
            StateLayer {
                radius: control.compact ? 12 : control.style.radius
                color: control.foreground
                active: control.usable && !control.busy
                pressed: control.down
                hovered: control.hovered
            }
            // The keyboard's place.
            Rectangle {
                objectName: "appButtonFocus"
                visible: control.visualFocus
                anchors.fill: parent
                anchors.margins: -3
                radius: (control.compact ? 12 : control.style.radius) + 3
                color: "transparent"
                border.width: 2
                border.color: Theme.colors.primary
            }
        }
    }

    Item {
        id: body
        anchors.fill: parent
        z: 1
        implicitWidth: Math.max(spinner.width, (icon.visible ? caption.iconSide + caption.gap : 0) + captionText.implicitWidth)

        // The spinner is made only while busy or fading out: a list of rows with buttons makes none.
        Loader {
            id: spinner
            objectName: "loading"
            anchors.centerIn: parent
            width: control.compact ? 18 : 22
            height: width
            opacity: control.busy ? 1 : 0
            visible: opacity > 0
            active: control.busy || opacity > 0
            Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
            sourceComponent: Component { Spinner { stroke: 2.4 } }
        }
        Binding {
            target: spinner.item as Spinner
            property: "color"
            value: control.foreground
        }
        Binding {
            target: spinner.item as Spinner
            property: "running"
            value: control.busy
        }
        Row {
            id: caption
            objectName: "label"
            readonly property real iconSide: control.compact ? 18 : 20
            readonly property real gap: icon.visible ? (control.compact ? 6 : 8) : 0
            // One line, shrunk to fit the width the button gets (never cut or wrapped).
            readonly property real room: Math.max(0, control.width - 2 * control.sidePadding - (icon.visible ? iconSide + gap : 0))
            anchors.centerIn: parent
            spacing: gap
            opacity: control.busy ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
            Text {
                id: icon
                visible: control.glyph.length > 0
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: caption.iconSide
                color: control.foreground
                text: control.glyph
                Accessible.ignored: true
                transform: Scale {
                    origin.x: icon.width / 2
                    xScale: control.mirrorGlyph && control.LayoutMirroring.enabled ? -1 : 1
                }
            }
            KText {
                id: captionText
                objectName: "appButtonCaption"
                anchors.verticalCenter: parent.verticalCenter
                style: Theme.text.labelLarge
                size: control.compact ? 14 : style.size
                width: Math.min(implicitWidth, caption.room)
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                horizontalAlignment: Text.AlignHCenter
                color: control.foreground
                text: control.label
                Accessible.ignored: true
            }
        }
    }
}
