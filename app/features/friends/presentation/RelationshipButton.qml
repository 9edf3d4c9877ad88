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

    implicitWidth: single ? main.implicitWidth
                          : respond ? (button.compact ? accept.implicitWidth + 4 + decline.width
                                                            : accept.implicitWidth * 2 + 12)
                                    : 0
    implicitHeight: single ? main.implicitHeight : respond ? accept.implicitHeight : 0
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

    AppButton {
        id: accept
        objectName: "relationshipAccept"
        anchors.left: parent.left
        visible: button.respond
        width: button.compact ? implicitWidth : (button.width - 12) / 2
        compact: button.compact
        expand: !button.compact
        variant: AppButton.Primary
        label: button.acceptLabel
        busy: button.running === RelationshipButtonModel.Accepting
        handler: () => button.model ? button.model.accept() : button.acceptTapped()
    }
    AppButton {
        id: declineFull
        objectName: "relationshipDecline"
        visible: button.respond && !button.compact
        anchors.right: parent.right
        width: (button.width - 12) / 2
        expand: true
        variant: AppButton.Secondary
        label: button.declineLabel
        busy: button.running === RelationshipButtonModel.Declining
        handler: () => button.model ? button.model.decline() : button.declineTapped()
    }
    IconAction {
        id: decline
        objectName: "relationshipDeclineIcon"
        visible: button.respond && button.compact
        anchors.left: accept.right
        anchors.leftMargin: 4
        anchors.verticalCenter: accept.verticalCenter
        glyph: "\u{F0156}"
        text: button.declineLabel
        enabled: button.running === RelationshipButtonModel.None
        busy: button.running === RelationshipButtonModel.Declining
        onClicked: button.model ? button.model.decline() : button.declineTapped()
    }
}
