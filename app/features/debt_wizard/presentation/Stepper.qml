import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// Minus, the value, plus; each button turns off at its bound.
Row {
    id: stepper
    objectName: "stepper"
    property string valueText: ""
    property bool canDecrease: true
    property bool canIncrease: true
    signal decreaseRequested()
    signal increaseRequested()
    spacing: 4

    component StepButton: T.AbstractButton {
        id: button
        property string glyph: ""
        width: 40
        height: 40
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        opacity: enabled ? 1 : 0.38
        Accessible.role: Accessible.Button
        Accessible.onPressAction: button.clicked()
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: Accessible.name
        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()
        background: Rectangle {
            radius: 20
            color: "transparent"
            border.width: 1
            border.color: Theme.kColors.cardBorder
            StateLayer {
                radius: 20
                color: Theme.colors.onSurface
                tone: StateLayer.Icon
                pressed: button.pressed
                hovered: button.hovered
            }
            FocusRing {
                shown: button.visualFocus
                baseRadius: 20
            }
        }
        contentItem: KIcon {
            size: 20
            horizontalAlignment: Text.AlignHCenter
            text: button.glyph
        }
    }

    StepButton {
        objectName: "stepperDecrease"
        glyph: Theme.glyph(Icon.Minus)
        enabled: stepper.canDecrease
        Accessible.name: L10n.strings.decrease
        onClicked: stepper.decreaseRequested()
    }
    KText {
        objectName: "stepperValue"
        width: 56
        height: 40
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        style: Theme.text.titleLarge
        text: stepper.valueText
    }
    StepButton {
        objectName: "stepperIncrease"
        glyph: Theme.glyph(Icon.Plus)
        enabled: stepper.canIncrease
        Accessible.name: L10n.strings.increase
        onClicked: stepper.increaseRequested()
    }
}
