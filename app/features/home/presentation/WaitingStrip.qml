import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// "{count} things waiting for you": the whole strip opens the debts tab.
Tappable {
    id: strip
    objectName: "waitingStrip"
    property homeLine data_
    property bool hidden: false
    property HomeScreenState model
    text: data_.text

    implicitHeight: 72
    radius: 24
    layerShown: false
    Accessible.name: strip.text
    onClicked: strip.model.openWaiting()
    background: Rectangle {
        radius: 24
        color: Theme.kColors.warningContainer
    }

    Row {
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            width: 40
            height: 40
            radius: 20
            color: Theme.kColors.warning
            KIcon {
                anchors.centerIn: parent
                size: 22
                text: DebtStyle.attentionGlyph
                color: Theme.colors.surface
            }
        }
        KText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 40 - 24 - 2 * 12
            style: Theme.text.titleSmall
            weight: Font.Bold
            color: Theme.kColors.onWarningContainer
            text: strip.text
            elide: Text.ElideRight
        }
        KIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 24
            text: L10n.rightToLeft ? Theme.glyph(Icon.ChevronLeft) : Theme.glyph(Icon.ChevronRight)
            color: Theme.kColors.onWarningContainer
        }
    }
}
