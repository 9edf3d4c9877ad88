import QtQuick
import Kivora.Friends
import Kivora.Widgets

// The control that changes the viewer's relationship with a person (see RelationshipButtonModel): Add friend,
// Requested, Accept and Decline, Friends; nothing for a person who is gone. Compact: small buttons of their own
// width for list rows; full: full-width buttons, Accept and Decline side by side 12 apart.
Item {
    id: button
    objectName: "relationshipButton"
    required property RelationshipButtonModel model

    readonly property int action: model.action
    readonly property int running: model.running
    readonly property bool respond: action === RelationshipButtonModel.Respond
    readonly property bool single: action === RelationshipButtonModel.Add || action === RelationshipButtonModel.Requested
                                   || action === RelationshipButtonModel.Friends

    implicitWidth: single ? main.implicitWidth
                          : respond ? (button.model.compact ? accept.implicitWidth + 4 + decline.width
                                                            : accept.implicitWidth * 2 + 12)
                                    : 0
    implicitHeight: single ? main.implicitHeight : respond ? accept.implicitHeight : 0
    visible: action !== RelationshipButtonModel.Unavailable

    AppButton {
        id: main
        objectName: "relationshipMain"
        anchors.left: parent.left
        visible: button.single
        width: button.model.compact ? implicitWidth : button.width
        compact: button.model.compact
        expand: !button.model.compact
        variant: button.action === RelationshipButtonModel.Add ? AppButton.Primary : AppButton.Secondary
        label: button.model.label
        busy: button.running === RelationshipButtonModel.Adding || button.running === RelationshipButtonModel.Cancelling
              || button.running === RelationshipButtonModel.Menu
        handler: () => button.model.press()
    }

    AppButton {
        id: accept
        objectName: "relationshipAccept"
        anchors.left: parent.left
        visible: button.respond
        width: button.model.compact ? implicitWidth : (button.width - 12) / 2
        compact: button.model.compact
        expand: !button.model.compact
        variant: AppButton.Primary
        label: button.model.acceptLabel
        busy: button.running === RelationshipButtonModel.Accepting
        handler: () => button.model.accept()
    }
    AppButton {
        id: declineFull
        objectName: "relationshipDecline"
        visible: button.respond && !button.model.compact
        anchors.right: parent.right
        width: (button.width - 12) / 2
        expand: true
        variant: AppButton.Secondary
        label: button.model.declineLabel
        busy: button.running === RelationshipButtonModel.Declining
        handler: () => button.model.decline()
    }
    IconAction {
        id: decline
        objectName: "relationshipDeclineIcon"
        visible: button.respond && button.model.compact
        anchors.left: accept.right
        anchors.leftMargin: 4
        anchors.verticalCenter: accept.verticalCenter
        glyph: "\u{F0156}"
        text: button.model.declineLabel
        enabled: button.running === RelationshipButtonModel.None
        busy: button.running === RelationshipButtonModel.Declining
        onClicked: button.model.decline()
    }
}
