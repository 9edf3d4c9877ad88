import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme

// The search box of lists: reports its text 300 ms after the last keystroke, at once on the search key and on
// clearing. The text lives in the field (or in whatever binds `text`); the field never disposes of a holder.
FocusScope {
    id: root
    objectName: "searchField"
    property string hint
    property alias text: field.text
    property alias debounce: debouncer.interval
    property bool emailKeyboard: false
    // The field takes the keyboard when the screen comes up: the scope itself must hold the focus for that.
    property bool autofocusField: false
    focus: autofocusField
    signal searched(string text)

    implicitHeight: 44
    implicitWidth: 240

    SearchDebouncer {
        id: debouncer
        onReported: text => root.searched(text)
    }

    TextField {
        id: field
        objectName: "searchFieldInput"
        anchors.fill: parent
        focus: true
        leftPadding: root.LayoutMirroring.enabled ? (clear.visible ? 40 : 12) : 40
        rightPadding: root.LayoutMirroring.enabled ? 40 : (clear.visible ? 40 : 12)
        topPadding: 8
        bottomPadding: 8
        placeholderText: root.hint
        placeholderTextColor: Theme.colors.onSurfaceVariant
        color: Theme.colors.onSurface
        font.family: Theme.fontFamily
        font.pixelSize: 15
        selectByMouse: true
        inputMethodHints: (root.emailKeyboard ? Qt.ImhEmailCharactersOnly : Qt.ImhNone) | Qt.ImhNoPredictiveText
        EnterKey.type: Qt.EnterKeySearch
        Accessible.name: root.hint
        background: Rectangle {
            radius: 12
            color: Theme.colors.surfaceContainerHigh
            border.width: field.activeFocus ? 1 : 0
            border.color: Theme.colors.primary
        }
        onTextEdited: debouncer.edited(text)
        onAccepted: debouncer.submitted(text)
    }

    Label {
        objectName: "searchFieldMagnifier"
        text: Theme.glyph(Icon.Magnify)
        font.family: Theme.iconFontFamily
        Accessible.ignored: true
        font.pixelSize: 20
        color: Theme.colors.onSurfaceVariant
        anchors.verticalCenter: parent.verticalCenter
        x: root.LayoutMirroring.enabled ? parent.width - width - 12 : 12
    }

    ToolButton {
        id: clear
        objectName: "searchFieldClear"
        visible: field.text.length > 0
        width: 36
        height: 36
        anchors.verticalCenter: parent.verticalCenter
        x: root.LayoutMirroring.enabled ? 4 : parent.width - width - 4
        text: L10n.stock.deleteButtonTooltip
        Accessible.name: L10n.stock.deleteButtonTooltip
        ToolTip.visible: hovered || activeFocus
        ToolTip.text: L10n.stock.deleteButtonTooltip
        contentItem: Label {
            text: Theme.glyph(Icon.Close)
            font.family: Theme.iconFontFamily
            Accessible.ignored: true
            font.pixelSize: 20
            color: Theme.colors.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: {
            field.clear()
            debouncer.cleared()
        }
    }
}
