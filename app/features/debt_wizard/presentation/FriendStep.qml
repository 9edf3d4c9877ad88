import QtQuick
import Kivora.DebtWizard
import Kivora.Lists

// Who the debt is with: the heading, the card for someone not on Kivora, the search box, then the friends (people
// with a recent debt first); an empty list says why. Outside the wizard a sheet sets the heading and hides the card.
Item {
    id: step
    objectName: "friendStep"
    property alias wizard: stepModel.wizard
    property alias heading: stepModel.heading
    property alias inviteeOffered: stepModel.inviteeOffered
    readonly property FriendStepModel model: stepModel

    FriendStepModel { id: stepModel }

    PagedListView {
        id: list
        objectName: "friendStepList"
        anchors.fill: parent
        list: stepModel.list
        rowRole: "person"
        // Enter, Return or Space on the current row picks that friend, as a click on it does.
        onRowActivated: (index, cell) => {
            const row = cell.rowItem as FriendStepRow
            if (row !== null) stepModel.pick(row.row.userId)
        }
        // The list's loaders make these, outside this file's context.
        // qmllint disable unqualified
        header: Component { FriendStepHead { model: step.model } }
        delegate: Component { FriendStepRow { model: step.model } }
        empty: Component { FriendStepEmpty { model: step.model } }
        // qmllint enable unqualified
    }
}
