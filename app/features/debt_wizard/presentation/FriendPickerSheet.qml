import QtQuick
import Kivora.DebtWizard
import Kivora.L10n
import Kivora.Ui

// The wizard's friend picker on its own, in a tall sheet: the heading it is given, no entry for someone not on
// Kivora; picking a friend closes the sheet with the friend's id.
SheetPage {
    id: sheet
    objectName: "friendPickerSheet"
    property string heading: L10n.strings.pickFriendTitle
    dialogTitle: heading
    implicitHeight: 480

    FriendStep {
        id: step
        anchors.fill: parent
        heading: sheet.heading
        inviteeOffered: false
        focus: true
    }
    Connections {
        target: step.model
        function onPersonPicked(userId: double): void { sheet.closeWith(userId) }
    }
}
