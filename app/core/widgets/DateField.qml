import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A date that is picked, not typed: looks like a field (label and a leading calendar icon; dense: no label and a
// small trailing icon), shows the date on one line, and opens the picker on a tap or Enter.
Item {
    id: field
    required property DateFieldModel model
    property bool dense: false
    // Takes the keyboard when it is made.
    property bool autofocus: false
    readonly property inputStyle style: Theme.components.input
    readonly property string shownError: model.errorText
    implicitWidth: 320
    implicitHeight: column.implicitHeight
    Component.onCompleted: if (field.autofocus) tap.forceActiveFocus()

    Column {
        id: column
        width: parent.width
        spacing: 6
        KText {
            visible: !field.dense && field.model.label.length > 0
            width: parent.width
            style: Theme.text.bodyMedium
            color: field.shownError.length > 0 ? field.style.floatingLabelErrorColor : field.style.floatingLabelColor
            text: field.model.label
        }
        Rectangle {
            id: box
            objectName: "dateFieldBox"
            width: parent.width
            height: field.dense ? 44 : 56
            radius: field.style.radius
            color: field.style.fill
            border.width: tap.activeFocus ? field.style.focusedBorderWidth : 1
            border.color: field.shownError.length > 0 ? field.style.errorBorder
                          : tap.activeFocus ? field.style.focusedBorder : field.style.enabledBorder
            Row {
                anchors.fill: parent
                anchors.leftMargin: field.style.paddingH
                anchors.rightMargin: field.style.paddingH
                spacing: 12
                layoutDirection: field.dense ? Qt.RightToLeft : Qt.LeftToRight
                KIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: field.dense ? 18 : 22
                    color: field.dense ? Theme.colors.onSurfaceVariant : field.style.iconColor
                    text: Theme.glyph(Icon.Calendar)
                }
                KText {
                    objectName: "dateFieldText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 40
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: field.model.dateText
                }
            }
            Tappable {
                id: tap
                objectName: "dateFieldTap"
                anchors.fill: parent
                radius: box.radius
                Accessible.name: field.model.label
                // The chosen day, then the line under the field.
                readonly property string line: field.shownError.length > 0 ? field.shownError : field.model.helpText
                Accessible.description: field.model.dateText.length === 0 ? line
                                        : line.length === 0 ? field.model.dateText : field.model.dateText + ". " + line
                onClicked: field.model.pick()
            }
        }
        KText {
            objectName: "dateFieldHelp"
            visible: text.length > 0
            width: parent.width
            leftPadding: field.style.paddingH
            style: Theme.text.bodySmall
            color: field.shownError.length > 0 ? field.style.errorColor : field.style.labelColor
            wrapMode: Text.Wrap
            text: field.shownError.length > 0 ? field.shownError : field.model.helpText
        }
    }
}
