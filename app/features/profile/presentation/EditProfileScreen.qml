import QtQuick
import Kivora.L10n
import Kivora.People
import Kivora.Routing
import Kivora.Widgets
import Kivora.Profile
import Kivora.Theme

// Editing the profile: the avatar (a tap or "Change photo" opens the photo sheet; dark with a spinner while a
// photo is on its way), the name and the username, and Save for the two texts.
FormPage {
    id: screen
    objectName: "editProfileScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property EditProfileScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as EditProfileScreenModel
    Component {
        id: ownModel
        EditProfileScreenModel {}
    }
    readonly property bool photoBusy: screen.model !== null && screen.model.photoBusy
    showAppBar: true
    Connections {
        target: screen.model
        function onDone(): void { screen.backRequested(); }
    }
    appBarTitle: L10n.strings.editProfile
    footer: Component { AppButton { objectName: "editProfileSave"; width: parent ? parent.width : 0 } }
    Binding { target: screen.footerItem; property: "label"; value: L10n.strings.actionSave; when: screen.footerItem !== null }
    Binding {
        target: screen.footerItem
        property: "busy"
        value: screen.model !== null && screen.model.busy
        when: screen.footerItem !== null
    }
    readonly property var saveAction: () => screen.model.save()
    // A function goes in as it is: a Binding would pass it as a plain value.
    onFooterItemChanged: if (screen.footerItem !== null) (screen.footerItem as AppButton).handler = screen.saveAction

    Item {
        id: avatar
        objectName: "editProfileAvatar"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 112
        height: 112
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: L10n.strings.avatarChange
        Accessible.onPressAction: if (!screen.photoBusy) screen.model.changePhoto()
        Keys.onReturnPressed: if (!screen.photoBusy) screen.model.changePhoto()
        Keys.onSpacePressed: if (!screen.photoBusy) screen.model.changePhoto()
        UserAvatar {
            size: 112
            name: screen.model !== null ? screen.model.avatarName : ""
            avatarUrl: screen.model !== null ? screen.model.avatarUrl : ""
            isBusiness: screen.model !== null && screen.model.business
            badgeAtStart: true
            heroTag: "my-avatar"
        }
        Rectangle {
            objectName: "editProfilePhotoBusy"
            visible: screen.photoBusy
            anchors.fill: parent
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.6)
            Spinner { anchors.centerIn: parent; width: 32; height: 32; color: "#FFFFFF" }
        }
        FocusRing {
            shown: avatar.activeFocus
            baseRadius: width / 2
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: screen.photoBusy ? Qt.ArrowCursor : Qt.PointingHandCursor
            onClicked: if (!screen.photoBusy) screen.model.changePhoto()
        }
    }
    Item { width: 1; height: 8 }
    AppButton {
        objectName: "editProfileChangePhoto"
        anchors.horizontalCenter: parent.horizontalCenter
        variant: AppButton.Text
        expand: false
        glyph: Theme.glyph(Icon.Camera)
        label: L10n.strings.avatarChange
        handler: screen.photoBusy ? null : () => screen.model.changePhoto()
    }
    Item { width: 1; height: 16 }
    AppTextField {
        id: nameField
        objectName: "editProfileName"
        width: parent.width
        label: L10n.strings.fieldName
        prefixGlyph: Theme.glyph(Icon.Account)
        autofillHint: "name"
        field: screen.model !== null ? screen.model.name : null
        input.inputMethodHints: Qt.ImhNoPredictiveText
        onSubmitted: username.input.forceActiveFocus()
    }
    Item { width: 1; height: 16 }
    UsernameField {
        id: username
        objectName: "editProfileUsername"
        width: parent.width
        model: screen.model !== null ? screen.model.usernameField : null
        onSubmitted: screen.model.save()
    }
    Item { width: 1; height: 12 }
    InlineError {
        objectName: "editProfileError"
        width: parent.width
        message: screen.model !== null ? screen.model.generalError : ""
    }
}
