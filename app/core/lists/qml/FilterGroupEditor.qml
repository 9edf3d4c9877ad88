pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kivora.Lists
import Kivora.Theme
import Kivora.Widgets

// One group of the filters sheet: its title, then the choice chips, the date-range button or the amount fields.
Column {
    id: editor
    objectName: "filterGroup"
    property filterGroupView group
    property int groupIndex: 0
    property FiltersSheetModel sheetModel: null
    spacing: 8
    bottomPadding: 16

    Label {
        text: editor.group.label
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.colors.onSurfaceVariant
    }

    Flow {
        visible: editor.group.kind === FilterGroupKind.Choice
        width: editor.width
        spacing: 8
        Repeater {
            model: editor.group.kind === FilterGroupKind.Choice ? editor.group.options : []
            delegate: AbstractButton {
                id: option
                required property filterOptionView modelData
                objectName: "filterOption"
                checkable: true
                checked: modelData.selected
                implicitHeight: 32
                // Padding on the control, not the row, so it mirrors with the row in right to left.
                leftPadding: 12
                rightPadding: 12
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                text: modelData.label
                Accessible.name: modelData.label
                Accessible.role: Accessible.CheckBox
                // The outline reads at 3:1 on the sheet in both themes; a chosen chip adds a primary outline,
                // as its fill alone barely stands apart in the dark theme.
                background: Rectangle {
                    objectName: "filterOptionFrame"
                    radius: 8
                    color: option.checked ? Theme.colors.secondaryContainer : "transparent"
                    border.width: option.checked ? 2 : 1
                    border.color: option.checked ? Theme.colors.primary : Theme.colors.outline
                }
                contentItem: Row {
                    spacing: 6
                    Label {
                        visible: option.modelData.icon.length > 0
                        text: option.modelData.icon
                        font.family: Theme.iconFontFamily
                        Accessible.ignored: true
                        font.pixelSize: 18
                        color: option.modelData.hasColor ? option.modelData.color : Theme.colors.onSurface
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Label {
                        text: option.modelData.label
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                        color: Theme.colors.onSurface
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                onToggled: editor.sheetModel.toggle(editor.groupIndex, modelData.value, checked)
            }
        }
    }

    Row {
        visible: editor.group.kind === FilterGroupKind.DateRange
        width: editor.width
        spacing: 4
        AppButton {
            objectName: "filterDates"
            width: parent.width - (clearDates.visible ? clearDates.width + 4 : 0)
            expand: false
            variant: AppButton.Secondary
            glyph: Theme.glyph(Icon.Calendar)
            label: editor.group.dateText
            handler: () => editor.sheetModel.pickDates(editor.groupIndex)
        }
        ToolButton {
            id: clearDates
            objectName: "filterDatesClear"
            visible: editor.group.hasDates
            text: Theme.glyph(Icon.Close)
            font.family: Theme.iconFontFamily
            ToolTip.visible: hovered
            ToolTip.text: editor.sheetModel ? editor.sheetModel.removeTooltip : ""
            Accessible.name: ToolTip.text
            onClicked: editor.sheetModel.clearDates(editor.groupIndex)
        }
    }

    Label {
        objectName: "amountNeedsCurrency"
        visible: editor.group.kind === FilterGroupKind.AmountRange && !editor.group.hasCurrency
        width: editor.width
        wrapMode: Text.Wrap
        text: editor.group.needsCurrencyText
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 12
        color: Theme.colors.onSurfaceVariant
    }

    Row {
        visible: editor.group.kind === FilterGroupKind.AmountRange && editor.group.hasCurrency
        width: editor.width
        spacing: 12
        Repeater {
            model: 2
            delegate: TextField {
                id: amount
                required property int index
                objectName: index === 0 ? "amountMin" : "amountMax"
                width: (editor.width - 12) / 2
                LayoutMirroring.enabled: false
                horizontalAlignment: TextInput.AlignLeft
                placeholderText: index === 0 ? editor.group.minLabel : editor.group.maxLabel
                text: index === 0 ? editor.group.minText : editor.group.maxText
                inputMethodHints: editor.group.decimals > 0 ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
                rightPadding: suffix.width + 16
                Accessible.name: placeholderText
                onTextEdited: {
                    const shown = editor.sheetModel.editAmount(editor.groupIndex, index === 1, text)
                    if (shown !== text) text = shown
                }
                Label {
                    id: suffix
                    text: editor.group.suffix
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.colors.onSurfaceVariant
                }
            }
        }
    }
}
