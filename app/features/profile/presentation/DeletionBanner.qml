import QtQuick

// Around the shell's content: while the signed-in account is scheduled for deletion, a banner above the content
// opens "/profile/delete". Until the profile feature knows of scheduled deletions, the content alone.
Item {
    id: banner
    objectName: "deletionBanner"
    default property alias content: body.data

    Item {
        id: body
        objectName: "deletionBannerContent"
        anchors.fill: parent
    }
}
