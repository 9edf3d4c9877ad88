import QtQuick
import Kivora.Lists
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Reports

// Who a report is about, over the whole window: the search field and the friends list; several people are
// toggled and confirmed with the bottom button, one person is chosen with a tap. Closes with true once chosen;
// the choice stays in the state.
SheetPage {
    id: picker
    objectName: "peoplePicker"
    property PeoplePickerState pickerState: null
    dialogTitle: pickerState !== null ? pickerState.title : ""
    LayoutMirroring.enabled: picker.pickerState !== null && picker.pickerState.rightToLeft
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    PageTopBar {
        id: topBar
        width: parent.width
        title: picker.pickerState !== null ? picker.pickerState.title : ""
        closable: true
        closeName: "peoplePickerClose"
        onCloseRequested: picker.dismiss()
        AppButton {
            objectName: "peoplePickerClear"
            visible: picker.pickerState !== null && picker.pickerState.showClear
            variant: AppButton.Text
            expand: false
            label: picker.pickerState !== null ? picker.pickerState.clearLabel : ""
            handler: () => picker.pickerState.clear()
        }
    }

    SearchField {
        id: search
        objectName: "peoplePickerSearch"
        anchors.top: topBar.bottom
        x: 16
        width: parent.width - 32
        hint: picker.pickerState !== null ? picker.pickerState.searchHint : ""
        onSearched: text => picker.pickerState.search(text)
    }

    PagedListView {
        id: list
        objectName: "peoplePickerList"
        anchors.top: search.bottom
        anchors.topMargin: 8
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        width: parent.width
        list: picker.pickerState !== null ? picker.pickerState.list : null
        rowRole: "person"
        // The list's loaders make these, outside this file's context.
        // qmllint disable unqualified
        delegate: Component { PeoplePickerRow { pickerState: picker.pickerState; sheet: picker } }
        empty: Component { PeoplePickerEmpty { pickerState: picker.pickerState } }
        // qmllint enable unqualified
    }

    BottomActionBar {
        id: bar
        visible: picker.pickerState !== null && picker.pickerState.multiple
        anchors.bottom: parent.bottom
        width: parent.width
        AppButton {
            objectName: "peoplePickerDone"
            width: parent.width
            label: picker.pickerState !== null ? picker.pickerState.doneLabel : ""
            handler: () => picker.closeWith(true)
        }
    }
}
