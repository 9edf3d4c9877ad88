pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Debts
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// Stand-in until the reports' people picker lands (it replaces this page): the user's friends with a search; a
// tap closes with that friend's id.
SheetPage {
    id: sheet
    objectName: "transferFriendPicker"
    property TransferFriendPickerModel model: null
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    PageTopBar {
        id: topBar
        width: parent.width
        title: L10n.strings.reportPickFriend
        closable: true
        closeName: "transferPickerClose"
        onCloseRequested: sheet.dismiss()
    }

    AppTextField {
        id: search
        objectName: "transferPickerSearch"
        anchors.top: topBar.bottom
        anchors.topMargin: 8
        x: 16
        width: parent.width - 32
        label: L10n.strings.friendsSearchHint
        prefixGlyph: "\u{F0349}"
        focus: true
        onTextChanged: if (sheet.model) sheet.model.search(search.text)
    }

    ListView {
        id: list
        objectName: "transferPickerList"
        anchors.top: search.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        keyNavigationEnabled: true
        model: sheet.model ? sheet.model.rows : []
        delegate: SettingsTile {
            id: row
            required property int index
            required property double userId
            required property string name
            required property string handle
            objectName: "transferPickerRow" + index
            width: list.width
            glyph: "\u{F0004}"
            title: row.name
            subtitle: row.handle
            handler: () => sheet.closeWith(row.userId)
        }
    }

    EmptyState {
        objectName: "transferPickerEmpty"
        visible: sheet.model !== null && sheet.model.empty
        anchors.top: search.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        glyph: "\u{F0849}"
        title: L10n.strings.friendsNoMatchTitle
        message: L10n.strings.friendsNoMatchBody
    }
}
