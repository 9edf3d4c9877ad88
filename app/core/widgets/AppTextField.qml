import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// The standard text field: the label above a rounded box with an optional prefix (an icon at 22, or items)
// and suffix, the hint inside it, and under it the error or, without one, the help line. With a FieldState the
// field shows the state's error, hands every user edit to it and validates it when the keyboard leaves; without
// one `errorText` is shown. A maximum length limits the input without a counter; `leftToRight` keeps the text
// left to right and left aligned in every language. No auto-correction or suggestions.
FocusScope {
    id: root
    property string label: ""
    property string hint: ""
    property string helpText: ""
    property FieldState field: null
    property string errorText: ""
    property string prefixGlyph: ""
    // Items placed before the text in place of the icon, and after it.
    property alias prefix: prefixHolder.data
    property alias suffix: suffixHolder.data
    property bool obscured: false
    property int maximumLength: 32767
    property bool leftToRight: false
    // The text's alignment inside the box (left by default; a left-to-right amount aligns right in a
    // right-to-left layout).
    property int textAlignment: TextInput.AlignLeft
    // The prefix, text and suffix keep their left-to-right order in every language.
    property bool rowLeftToRight: false
    // A function (text, cursor) → {text, cursor} applied to every user edit before anything sees it.
    property var formatter: null
    // Recorded for completeness: the desktop has no autofill.
    property string autofillHint: ""
    property alias text: input.text
    property alias input: input
    readonly property string shownError: field !== null ? field.error : errorText
    readonly property inputStyle style: Theme.components.input
    // After each user edit, with the new text; Enter.
    signal edited(string text)
    signal submitted()

    // A text written by the host (a chip, a suggestion) leaves the caret after its last character.
    function moveCaretToEnd(): void { input.cursorPosition = input.length }

    implicitWidth: 320
    implicitHeight: column.implicitHeight
    activeFocusOnTab: false

    Column {
        id: column
        width: parent.width
        spacing: 6

        KText {
            objectName: "fieldLabel"
            visible: root.label.length > 0
            width: parent.width
            style: Theme.text.bodyMedium
            color: root.shownError.length > 0 ? root.style.floatingLabelErrorColor
                   : input.activeFocus ? root.style.floatingLabelFocusedColor : root.style.floatingLabelColor
            text: root.label
        }
        Rectangle {
            id: box
            objectName: "fieldBox"
            width: parent.width
            height: 56
            radius: root.style.radius
            color: root.style.fill
            border.width: input.activeFocus ? root.style.focusedBorderWidth : 1
            border.color: root.shownError.length > 0 ? root.style.errorBorder
                          : input.activeFocus ? root.style.focusedBorder : root.style.enabledBorder
            // Qt gives screen readers no name for a password field: the group around it carries the label.
            Accessible.role: Accessible.Grouping
            Accessible.name: input.Accessible.name
            Accessible.ignored: !root.obscured

            Row {
                id: row
                LayoutMirroring.enabled: root.rowLeftToRight ? false : root.LayoutMirroring.enabled
                LayoutMirroring.childrenInherit: true
                anchors.fill: parent
                anchors.leftMargin: root.style.paddingH
                anchors.rightMargin: root.style.paddingH
                spacing: 12
                Text {
                    id: prefixIcon
                    visible: prefixHolder.children.length === 0 && root.prefixGlyph.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 22
                    color: root.style.iconColor
                    text: root.prefixGlyph
                    Accessible.ignored: true
                }
                Item {
                    id: prefixHolder
                    visible: children.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: childrenRect.width
                    height: childrenRect.height
                }
                T.TextField {
                    id: input
                    objectName: "fieldInput"
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - (prefixIcon.visible ? prefixIcon.width + row.spacing : 0)
                           - (prefixHolder.visible ? prefixHolder.width + row.spacing : 0)
                           - (suffixHolder.visible ? suffixHolder.width + row.spacing : 0)
                    height: parent.height
                    focus: true
                    padding: 0
                    verticalAlignment: TextInput.AlignVCenter
                    horizontalAlignment: root.textAlignment
                    LayoutMirroring.enabled: root.leftToRight ? false : root.LayoutMirroring.enabled
                    font: root.style.hintFont
                    color: Theme.colors.onSurface
                    placeholderText: root.hint
                    placeholderTextColor: root.style.hintColor
                    selectionColor: Theme.colors.primary
                    selectedTextColor: Theme.colors.onPrimary
                    echoMode: root.obscured ? TextInput.Password : TextInput.Normal
                    maximumLength: root.maximumLength
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    text: root.field !== null ? root.field.text : ""
                    Accessible.name: root.label.length > 0 ? root.label : root.hint
                    // The line under the field: its error, or without one its help.
                    Accessible.description: root.shownError.length > 0 ? root.shownError : root.helpText
                    onTextEdited: {
                        let value = text;
                        if (typeof root.formatter === "function") {
                            const formatted = root.formatter(text, cursorPosition);
                            value = formatted.text;
                            if (value !== text) {
                                // Written over the user's text, then bound to the field's text again.
                                text = value;
                                text = Qt.binding(() => root.field !== null ? root.field.text : value);
                            }
                            cursorPosition = formatted.cursor;
                        }
                        if (root.field !== null) root.field.edit(value);
                        root.edited(value);
                    }
                    onAccepted: root.submitted()
                    onActiveFocusChanged: if (!activeFocus && root.field !== null) root.field.focusLost()
                }
                Item {
                    id: suffixHolder
                    visible: children.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: childrenRect.width
                    height: childrenRect.height
                }
            }
        }
        KText {
            objectName: "fieldHelp"
            readonly property bool isError: root.shownError.length > 0
            visible: text.length > 0
            width: parent.width
            leftPadding: root.style.paddingH
            rightPadding: root.style.paddingH
            style: Theme.text.bodySmall
            color: isError ? root.style.errorColor : root.style.labelColor
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            text: isError ? root.shownError : root.helpText
        }
    }
}
