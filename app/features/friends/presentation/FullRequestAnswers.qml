import QtQuick
import Kivora.Friends
import Kivora.Widgets

// A profile's answers: Accept and Decline of equal width, 12 apart.
RequestAnswers {
    id: answers
    implicitWidth: accept.implicitWidth * 2 + 12
    implicitHeight: accept.implicitHeight

    AppButton {
        id: accept
        objectName: "relationshipAccept"
        anchors.left: parent.left
        width: (answers.width - 12) / 2
        variant: AppButton.Primary
        label: answers.acceptLabel
        busy: answers.running === RelationshipButtonModel.Accepting
        handler: () => answers.acceptTapped()
    }
    AppButton {
        objectName: "relationshipDecline"
        anchors.right: parent.right
        width: (answers.width - 12) / 2
        variant: AppButton.Secondary
        label: answers.declineLabel
        busy: answers.running === RelationshipButtonModel.Declining
        handler: () => answers.declineTapped()
    }
}
