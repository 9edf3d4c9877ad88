pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Shell
import Kivora.Theme

// The compact layout's bottom bar: five equal slots (home, debts, the raised new-debt button, friends, settings)
// in the bar colour with a divider along the top, 72 px high.
Rectangle {
    id: bar
    objectName: "mainNavBar"
    required property ShellModel model
    readonly property real slotWidth: width / 5
    height: 72
    color: Theme.components.navigation.bar

    // The divider along the top, under the raised button.
    Rectangle { width: parent.width; height: 1; color: Theme.components.navigation.divider }

    Row {
        anchors.fill: parent
        Repeater {
            model: bar.model.tabs
            // The raised button takes the middle slot, before the third tab.
            delegate: Row {
                id: slot
                required property int index
                required property string label
                required property string glyph
                required property string selectedGlyph
                required property bool selected
                required property string badge
                required property int count
                required property string spokenName
                height: bar.height
                // Made in the middle slot alone: the other slots never show it.
                Loader {
                    id: raised
                    visible: slot.index === 2
                    Component.onCompleted: if (slot.index === 2) setSource(Qt.resolvedUrl("NavBarNewDebt.qml"),
                                                                           {"y": -18, "width": bar.slotWidth,
                                                                            "height": bar.height + 18})
                    Binding {
                        when: raised.item !== null
                        target: raised.item
                        property: "width"
                        value: bar.slotWidth
                    }
                    Connections {
                        target: raised.item
                        function onClicked() { bar.model.newDebt() }
                    }
                }
                NavBarTab {
                    objectName: "navTab_" + slot.index
                    width: bar.slotWidth
                    height: bar.height
                    label: slot.label
                    glyph: slot.glyph
                    selectedGlyph: slot.selectedGlyph
                    selected: slot.selected
                    badge: slot.badge
                    count: slot.count
                    text: slot.spokenName
                    onClicked: bar.model.select(slot.index)
                }
            }
        }
    }
}
