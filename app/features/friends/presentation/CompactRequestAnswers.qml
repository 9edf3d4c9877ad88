import QtQuick
import Kivora.Friends
import Kivora.Widgets
import Kivora.Theme

// A list row's answers: a small Accept, 4 px, then the cross icon (tooltip the decline label, disabled while any
// action runs, a spinner while declining).
RequestAnswers {
    id: answers
    implicitWidth: accept.implicitWidth + 4 + declineIcon.width
    implicitHeight: accept.implicitHeight

    AppButton {
        id: accept
        objectName: "relationshipAccept"
        anchors.left: parent.left
        variant: AppButton.Primary
        compact: true
        expand: false
        label: answers.acceptLabel
        busy: answers.running === RelationshipButtonModel.Accepting
        handler: () => answers.acceptTapped()
    }
    IconAction {
        id: declineIcon
        objectName: "relationshipDeclineIcon"
        anchors.left: accept.right
        anchors.leftMargin: 4
        anchors.verticalCenter: accept.verticalCenter
        glyph: Theme.glyph(Icon.Close)
        text: answers.declineLabel
        enabled: answers.running === RelationshipButtonModel.None
        busy: answers.running === RelationshipButtonModel.Declining
        onClicked: answers.declineTapped()
    }
}
