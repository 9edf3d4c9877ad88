import QtQuick
import Kivora.People

// An entry led by a person's avatar.
ReportRowItem {
    id: row
    required property string avatarUrl

    UserAvatar {
        anchors.left: parent.left
        y: 4
        size: 36
        name: row.text
        avatarUrl: row.avatarUrl
        isBusiness: row.business
    }
}
