import QtQuick
import Kivora.Shell
import Kivora.L10n
import Kivora.Theme

// The compact layout's bottom bar: five equal slots (home, debts, the raised new-debt button, friends, settings)
// in the bar colour with a divider along the top, 72 px high.
Rectangle {
    id: bar
    objectName: "mainNavBar"
    property var shell
    property var model
    height: 72
    color: Theme.kColors.card

    function styled(style, bold) {
        const f = Theme.text[style].font;
        if (bold) f.weight = Font.Bold;
        return f;
    }
    function tinted(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    // The divider along the top, under the raised button.
    Rectangle { width: parent.width; height: 1; color: Theme.kColors.cardBorder }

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
                readonly property color tint: selected ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                width: bar.width / 5
                height: bar.height
                objectName: isButton ? "navNewDebt" : "navTab_" + modelData
                // One button for screen readers: the label, then the full badge phrase.
                readonly property string spokenName: isButton ? L10n.strings.navNewDebt
                                                              : tab.label + (count >= 1 ? ", " + tab.phrase(count) : "")
                Accessible.role: Accessible.Button
                Accessible.name: spokenName
                Accessible.checked: selected
                Accessible.checkable: !isButton

                // A tab: the pill with the icon, the badge on the icon's top end corner, the label 4 below.
                Column {
                    visible: !slot.isButton
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 4
                    Rectangle {
                        id: pill
                        objectName: "navPill"
                        width: 56; height: 32; radius: 16
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: slot.selected ? bar.tinted(Theme.colors.primaryContainer, 0.8) : "transparent"
                        Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                        Text {
                            id: icon
                            objectName: "navIcon"
                            anchors.centerIn: parent
                            Accessible.ignored: true
                            textFormat: Text.PlainText
                            font.family: Theme.iconFontFamily
                            font.pixelSize: 24
                            color: slot.tint
                            text: slot.tab ? (slot.selected ? slot.tab.selectedIcon : slot.tab.icon) : ""
                        }
                        CountBadge {
                            objectName: "navBadge"
                            count: slot.count
                            small: true
                            silent: true
                            ring: Theme.kColors.card
                            // On the icon's top end corner: 6 above it, its end 4 in from the icon's end.
                            anchors.top: icon.top
                            anchors.topMargin: -6
                            anchors.right: icon.right
                            anchors.rightMargin: 4
                        }
                    }
                    Text {
                        width: parent.width - 8
                        anchors.horizontalCenter: parent.horizontalCenter
                        Accessible.ignored: true
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        font: bar.styled("labelMedium", slot.selected)
                        color: slot.tint
                        text: slot.tab ? slot.tab.label : ""
                    }
                }

                // The new-debt button: a 56 px circle standing 18 px above the bar, ringed in the bar colour.
                Item {
                    visible: slot.isButton
                    anchors.fill: parent
                    Repeater {
                        // A soft shadow of the primary colour, 4 down.
                        model: 4
                        delegate: Rectangle {
                            required property int index
                            readonly property real spread: 3 * (index + 1)
                            width: 56 + spread; height: width; radius: width / 2
                            x: (parent.width - width) / 2
                            y: -18 + 4 - spread / 2
                            color: bar.tinted(Theme.colors.primary, 0.25 / 4 * (4 - index) / 2.5)
                        }
                    }
                    Rectangle {
                        objectName: "newDebtCircle"
                        width: 56; height: 56; radius: 28
                        x: (parent.width - width) / 2
                        y: -18
                        color: Theme.colors.primary
                        border.color: Theme.kColors.card
                        border.width: 4
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            font.family: Theme.iconFontFamily
                            font.pixelSize: 26
                            color: Theme.colors.onPrimary
                            text: "\u{F11EC}"
                            Accessible.ignored: true
                        }
                    }
                    Text {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 6
                        anchors.rightMargin: 6
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 10
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        font: bar.styled("labelMedium", true)
                        color: Theme.colors.primary
                        text: L10n.strings.navNewDebt
                        Accessible.ignored: true
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    anchors.topMargin: slot.isButton ? -18 : 0
                    onClicked: slot.isButton ? bar.model.newDebt() : bar.model.select(slot.modelData)
                }
            }
        }
    }
}
