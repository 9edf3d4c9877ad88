import QtQuick
import Kivora.Debts
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// A person and the amount, over a bar of s/1001 of the width in the row's colour.
Row {
    id: row
    objectName: "friendRow"
    property homeFriend data_
    property bool hidden: false
    readonly property color tone: data_.tone === "owedToMe" ? Theme.kColors.positive : Theme.kColors.negative
    spacing: 12

    UserAvatar {
        anchors.verticalCenter: parent.verticalCenter
        size: 36
        name: row.data_.name
        avatarUrl: row.data_.avatarUrl
        isBusiness: row.data_.isBusiness
    }
    Column {
        width: row.width - 36 - row.spacing
        spacing: 6
        Item {
            width: parent.width
            height: Math.max(name.height, amount.height)
            UserName {
                id: name
                anchors.left: parent.left
                width: parent.width - amount.width - 8
                name: row.data_.name
                business: row.data_.isBusiness
                style: Theme.text.bodyMedium
            }
            AdaptiveMoneyText {
                id: amount
                // At the end side, its text against that side (explicit x and the reversed mirroring do both).
                x: row.LayoutMirroring.enabled ? 0 : parent.width - width
                width: parent.width / 2
                LayoutMirroring.enabled: !row.LayoutMirroring.enabled
                amount: row.data_.amount
                currency: row.data_.currency
                hidden: row.hidden
                color: row.tone
            }
        }
        Item {
            width: parent.width
            height: 6
            Rectangle {
                objectName: "friendBar"
                width: parent.width * row.data_.length / 1001
                height: 6
                radius: 3
                color: row.tone
                anchors.left: parent.left
            }
        }
    }
}
