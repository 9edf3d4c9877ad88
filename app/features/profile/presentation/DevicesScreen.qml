pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Data
import Kivora.L10n
import Kivora.Routing
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// The signed-in devices: two skeleton rows on the first load, the shared error view when nothing could be loaded,
// else the hint, one card per device and, with more than one, "Sign out all other devices". Whatever the list
// shows stays while it reloads.
FormPage {
    id: screen
    objectName: "devicesScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property DevicesScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as DevicesScreenModel
    Component {
        id: ownModel
        DevicesScreenModel {}
    }
    showAppBar: true
    appBarTitle: L10n.strings.devices
    // Pulled down in the compact layout: the list reloads and stays shown until the new answer is in.
    refreshAction: () => screen.model.refresh()

    // The route's data keys, reloaded when this page becomes the one shown and every minute while it stays so.
    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    Shimmer {
        objectName: "devicesLoading"
        visible: screen.model !== null && screen.model.appearance === DevicesScreenModel.Loading
        width: parent.width
        height: skeletons.height
        Column {
            id: skeletons
            width: parent.width
            spacing: 12
            SkeletonListTile { width: parent.width }
            SkeletonListTile { width: parent.width }
        }
    }
    ErrorState {
        objectName: "devicesError"
        visible: screen.model !== null && screen.model.appearance === DevicesScreenModel.Failed
        width: parent.width
        offline: screen.model !== null && screen.model.errorOffline
        title: screen.model !== null ? screen.model.errorTitle : ""
        message: screen.model !== null ? screen.model.errorMessage : ""
        retry: () => screen.model.retry()
    }
    Column {
        objectName: "devicesList"
        visible: screen.model !== null && screen.model.appearance === DevicesScreenModel.Loaded
        width: parent.width
        spacing: 12
        KText {
            objectName: "devicesHint"
            width: parent.width
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            text: L10n.strings.devicesHint
        }
        Repeater {
            model: screen.model !== null ? screen.model.sessions : []
            delegate: SessionCard {
                id: card
                required property sessionCardRow modelData
                width: parent ? parent.width : 0
                session: card.modelData
                onRenameRequested: screen.model.rename(card.modelData.sessionId)
                onSignOutRequested: screen.model.signOut(card.modelData.sessionId)
            }
        }
        AppButton {
            objectName: "devicesRemoveOthers"
            visible: screen.model !== null && screen.model.showRemoveOthers
            width: parent.width
            variant: AppButton.Secondary
            glyph: Theme.glyph(Icon.Logout)
            mirrorGlyph: true
            label: L10n.strings.devicesRemoveOthers
            handler: () => screen.model.signOutOthers()
        }
    }
}
