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

    implicitWidth: single ? main.implicitWidth : respond ? answersLoader.implicitWidth : 0
    implicitHeight: single ? main.implicitHeight : respond ? answersLoader.implicitHeight : 0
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

    // The answers, compact or full: made the first time they are needed, their state set from here (a component
    // that read this file's names would not compile to code).
    function acceptTap() { if (button.model) button.model.accept(); else button.acceptTapped() }
    function declineTap() { if (button.model) button.model.decline(); else button.declineTapped() }
    Loader {
        id: answersLoader
        // A loader of set width takes its item's implicit width as its own.
        width: button.compact ? implicitWidth : button.width
        active: button.respondMade
        visible: button.respond
        source: button.compact ? "CompactRequestAnswers.qml" : "FullRequestAnswers.qml"
    }
    Binding { target: answersLoader.item; property: "running"; value: button.running }
    Binding { target: answersLoader.item; property: "acceptLabel"; value: button.acceptLabel }
    Binding { target: answersLoader.item; property: "declineLabel"; value: button.declineLabel }
    Connections {
        target: answersLoader.item as RequestAnswers
        function onAcceptTapped() { button.acceptTap() }
        function onDeclineTapped() { button.declineTap() }
    }
}
