import QtQuick
import Kivora.Shell
import Kivora.L10n
import Kivora.Ui

// The compact layout's bottom bar: four tabs and the raised new-debt button in the middle.
Rectangle {
    id: bar
    objectName: "mainNavBar"
    property var shell
    property var model
    height: 72
    color: UiTheme.bar
    Rectangle { width: parent.width; height: 1; color: UiTheme.divider }

    Row {
        anchors.fill: parent
        Repeater {
            model: [0, 1, -1, 2, 3]
            delegate: Item {
                id: slot
                required property int modelData
                readonly property bool isButton: modelData < 0
                readonly property bool selected: !isButton && bar.model.currentTab === modelData
                readonly property int count: isButton ? 0 : bar.shell.badgeOf(modelData)
                readonly property var tab: isButton ? null : bar.shell.tabs[modelData]
                width: bar.width / 5
                height: bar.height
                objectName: isButton ? "navNewDebt" : "navTab_" + modelData
                Accessible.role: Accessible.Button
                Accessible.name: isButton ? L10n.strings.navNewDebt
                                          : tab.label + (count >= 1 ? ", " + tab.phrase(count) : "")
                Accessible.checked: selected

                Rectangle {
                    visible: !slot.isButton
                    width: 56; height: 32; radius: 16
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 10
                    color: slot.selected ? Qt.rgba(UiTheme.primaryContainer.r, UiTheme.primaryContainer.g,
                                                   UiTheme.primaryContainer.b, 0.8) : "transparent"
                    Behavior on color { ColorAnimation { duration: UiTheme.motionMs; easing.type: Easing.OutCubic } }
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font.family: UiTheme.iconFamily
                        font.pixelSize: 24
                        color: slot.selected ? UiTheme.primary : UiTheme.onSurfaceVariant
                        text: slot.tab ? (slot.selected ? slot.tab.selectedIcon : slot.tab.icon) : ""
                    }
                    CountBadge { count: slot.count; x: parent.width / 2 + 4; y: -2 }
                }
                Rectangle {
                    visible: slot.isButton
                    width: 64; height: 64; radius: 32
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: -18
                    color: UiTheme.primary
                    border.color: UiTheme.bar
                    border.width: 4
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font.family: UiTheme.iconFamily
                        font.pixelSize: 28
                        font.bold: true
                        color: UiTheme.onPrimary
                        text: "\u{F0415}"
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10
                    width: parent.width - 12
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    font.family: UiTheme.fontFamily
                    font.pixelSize: 12
                    font.bold: slot.selected || slot.isButton
                    color: slot.isButton || slot.selected ? UiTheme.primary : UiTheme.onSurfaceVariant
                    text: slot.isButton ? L10n.strings.navNewDebt : slot.tab.label
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: slot.isButton ? bar.model.newDebt() : bar.model.select(slot.modelData)
                }
            }
        }
    }
}
