import QtQuick
import Kivora.Home
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.DebtKernel

// One step: its icon (a filled check once done), the label (struck through once done) and, while not done, a
// chevron; one element for screen readers, a button until done, then its text (Qt 6.4 announces any button as a
// button, whatever its role says).
Tappable {
    id: step
    property homeStep info
    readonly property bool done: info.done
    readonly property string spokenLabel: info.accessibleLabel
    signal tapped()

    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.ignored: step.done
    Accessible.name: step.spokenLabel
    Accessible.checkable: true
    checked: step.done
    layerShown: false
    // Done, it is text: no Tab stop and no press.
    focusPolicy: step.done ? Qt.NoFocus : Qt.StrongFocus
    onClicked: if (!step.done) step.tapped()

    Item {
        objectName: "gettingStartedStepText"
        anchors.fill: parent
        visible: step.done
        Accessible.ignored: !step.done
        Accessible.role: Accessible.StaticText
        Accessible.name: step.spokenLabel
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 12
        Item {
            width: 24
            height: 24
            KIcon {
                anchors.centerIn: parent
                size: 24
                text: step.info.icon === "person" ? Theme.glyph(Icon.AccountPlus) : Theme.glyph(Icon.FileOutline)
                color: Theme.colors.primary
                opacity: step.done ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: Motion.of(250) } }
            }
            KIcon {
                anchors.centerIn: parent
                size: 24
                text: Theme.glyph(Icon.CheckCircle)
                color: Theme.kColors.positive
                opacity: step.done ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Motion.of(250) } }
            }
        }
        KText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24 - 12 - (chevron.visible ? 18 + 12 : 0)
            style: Theme.text.bodyLarge
            color: step.done ? Theme.colors.onSurfaceVariant : Theme.colors.onSurface
            font.strikeout: step.done
            text: step.info.label
            elide: Text.ElideRight
        }
        KIcon {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            visible: !step.done
            size: 18
            text: L10n.rightToLeft ? Theme.glyph(Icon.ChevronLeft) : Theme.glyph(Icon.ChevronRight)
            color: Theme.colors.onSurfaceVariant
        }
    }
}
