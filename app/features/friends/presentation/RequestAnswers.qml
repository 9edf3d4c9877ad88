import QtQuick
import Kivora.Friends

// What the answers to a friend request show and report (see CompactRequestAnswers, FullRequestAnswers): made
// the first time a person needs them, their state set by RelationshipButton.
Item {
    property int running: RelationshipButtonModel.None
    property string acceptLabel: ""
    property string declineLabel: ""
    signal acceptTapped()
    signal declineTapped()
}
