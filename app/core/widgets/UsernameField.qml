import QtQuick
import Kivora.Theme
import Kivora.L10n
import Kivora.Widgets

// The username input: typed text filtered to the username alphabet, left to right in every language, the
// availability mark at its end (a ring while checking, a check when free, a cross when taken) and, for a taken
// name, the server's alternatives as chips laid out left to right.
Column {
    id: root
    property UsernameFieldModel model: null
    property alias input: textField.input
    property alias textField: textField
    signal submitted()

    spacing: 8

    AppTextField {
        id: textField
        objectName: "usernameInput"
        width: parent.width
        label: L10n.strings.fieldUsername
        prefixGlyph: Theme.glyph(Icon.At)
        leftToRight: true
        autofillHint: "newUsername"
        maximumLength: root.model !== null ? root.model.maximumLength : 30
        field: root.model !== null ? root.model.field : null
        helpText: root.model !== null ? root.model.helperText : ""
        input.inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhPreferLowercase
        formatter: (text, cursor) => {
            if (root.model === null) return { text: text, cursor: cursor };
            const before = root.model.filtered(text.slice(0, cursor));
            return { text: root.model.filtered(text), cursor: before.length };
        }
        onSubmitted: root.submitted()
        suffix: Item {
            objectName: "usernameMark"
            readonly property int mark: root.model !== null ? root.model.mark : UsernameFieldModel.None
            width: 22
            height: 22
            visible: mark !== UsernameFieldModel.None
            Spinner {
                objectName: "usernameChecking"
                anchors.centerIn: parent
                width: 18
                height: 18
                color: Theme.colors.primary
                visible: parent.mark === UsernameFieldModel.Checking
            }
            Text {
                objectName: "usernameMarkGlyph"
                anchors.centerIn: parent
                visible: parent.mark === UsernameFieldModel.Available || parent.mark === UsernameFieldModel.Taken
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 22
                color: parent.mark === UsernameFieldModel.Available ? Theme.kColors.positive : Theme.colors.error
                text: parent.mark === UsernameFieldModel.Available ? Theme.glyph(Icon.Check) : Theme.glyph(Icon.Close)
                Accessible.ignored: true
            }
        }
    }

    SmoothSize {
        width: parent.width
        Column {
            id: suggestionBox
            width: root.width
            spacing: 8
            visible: chips.count > 0
            height: visible ? implicitHeight : 0
            KText {
                objectName: "usernameSuggestionsTitle"
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                text: L10n.strings.usernameSuggestions
            }
            Flow {
                width: parent.width
                spacing: 8
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                Repeater {
                    id: chips
                    model: root.model !== null ? root.model.suggestions : []
                    ChoicePill {
                        required property string modelData
                        objectName: "usernameSuggestion_" + modelData
                        label: "@" + modelData
                        // The pick empties the chips, and this delegate goes with them: take what is needed first.
                        handler: () => {
                            const input = textField.input;
                            root.model.pick(modelData);
                            input.cursorPosition = input.length;
                        }
                    }
                }
            }
        }
    }
}
