import QtQuick
import Kivora.Friends
import Kivora.Widgets

// The control that changes the viewer's relationship with a person (see RelationshipButtonModel): Add friend,
// Requested, Accept and Decline, Friends; nothing for a person who is gone. Compact: small buttons of their own
// width for list rows; full: full-width buttons, Accept and Decline side by side 12 apart.
// With a model it runs the model's steps; a list row gives it its state instead and hears the taps.
Item {
    id: button
    objectName: "relationshipButton"
    property RelationshipButtonModel model: null
    property int action: button.model ? button.model.action : RelationshipButtonModel.Unavailable
    property int running: button.model ? button.model.running : RelationshipButtonModel.None
    property bool compact: button.model ? button.model.compact : false
    property string label: button.model ? button.model.label : ""
    property string acceptLabel: button.model ? button.model.acceptLabel : ""
    property string declineLabel: button.model ? button.model.declineLabel : ""
    // Without a model: the taps.
    signal mainTapped()
    signal acceptTapped()
    signal declineTapped()

    readonly property bool respond: action === RelationshipButtonModel.Respond
    readonly property bool single: action === RelationshipButtonModel.Add || action === RelationshipButtonModel.Requested
                                   || action === RelationshipButtonModel.Friends
    // The answer buttons are made the first time they are needed and then kept: most rows never show them, and a
    // reused list row that turns into a request makes them once.
    property bool respondMade: false
    onRespondChanged: if (respond) respondMade = true
    Component.onCompleted: if (respond) respondMade = true

    implicitWidth: single ? main.implicitWidth
                          : respond ? (button.compact ? acceptWidth + 4 + declineLoader.width : acceptWidth * 2 + 12)
                                    : 0
    implicitHeight: single ? main.implicitHeight : respond ? acceptLoader.height : 0
    // A loader of set width takes its item's implicit width as its own.
    readonly property real acceptWidth: acceptLoader.implicitWidth
    visible: action !== RelationshipButtonModel.Unavailable

    AppButton {
        id: main
        objectName: "relationshipMain"
        anchors.left: parent.left
        visible: button.single
        width: button.compact ? implicitWidth : button.width
        compact: button.compact
        expand: !button.compact
        variant: button.action === RelationshipButtonModel.Add ? AppButton.Primary : AppButton.Secondary
        label: button.label
        busy: button.running === RelationshipButtonModel.Adding || button.running === RelationshipButtonModel.Cancelling
              || button.running === RelationshipButtonModel.Menu
        handler: () => button.model ? button.model.press() : button.mainTapped()
    }

    // What the made buttons show and do: set from here, so the components need nothing of this file's scope.
    function acceptTap() { if (button.model) button.model.accept(); else button.acceptTapped() }
    function declineTap() { if (button.model) button.model.decline(); else button.declineTapped() }
    Loader {
        id: acceptLoader
        anchors.left: parent.left
        active: button.respondMade
        visible: button.respond
        width: button.compact ? button.acceptWidth : (button.width - 12) / 2
        sourceComponent: Component {
            AppButton {
                objectName: "relationshipAccept"
                variant: AppButton.Primary
            }
        }
        onLoaded: (acceptLoader.item as AppButton).handler = () => button.acceptTap()
    }
    Binding { target: acceptLoader.item as AppButton; property: "compact"; value: button.compact }
    Binding { target: acceptLoader.item as AppButton; property: "expand"; value: !button.compact }
    Binding { target: acceptLoader.item as AppButton; property: "label"; value: button.acceptLabel }
    Binding {
        target: acceptLoader.item as AppButton
        property: "busy"
        value: button.running === RelationshipButtonModel.Accepting
    }
    // Never in a compact row.
    Loader {
        id: declineFullLoader
        anchors.right: parent.right
        active: button.respondMade && !button.compact
        visible: button.respond
        width: (button.width - 12) / 2
        sourceComponent: Component {
            AppButton {
                objectName: "relationshipDecline"
                expand: true
                variant: AppButton.Secondary
            }
        }
        onLoaded: (declineFullLoader.item as AppButton).handler = () => button.declineTap()
    }
    Binding { target: declineFullLoader.item as AppButton; property: "label"; value: button.declineLabel }
    Binding {
        target: declineFullLoader.item as AppButton
        property: "busy"
        value: button.running === RelationshipButtonModel.Declining
    }
    Loader {
        id: declineLoader
        active: button.respondMade && button.compact
        visible: button.respond
        anchors.left: acceptLoader.right
        anchors.leftMargin: 4
        anchors.verticalCenter: acceptLoader.verticalCenter
        sourceComponent: Component {
            IconAction {
                objectName: "relationshipDeclineIcon"
                glyph: "\u{F0156}"
            }
        }
    }
    Binding { target: declineLoader.item as IconAction; property: "text"; value: button.declineLabel }
    Binding {
        target: declineLoader.item as IconAction
        property: "enabled"
        value: button.running === RelationshipButtonModel.None
    }
    Binding {
        target: declineLoader.item as IconAction
        property: "busy"
        value: button.running === RelationshipButtonModel.Declining
    }
    Connections {
        target: declineLoader.item as IconAction
        function onClicked() { button.declineTap() }
    }
}
