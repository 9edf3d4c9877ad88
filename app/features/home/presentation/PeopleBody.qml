pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.Theme
import Kivora.Widgets
import Kivora.Friends

// Who owes the user most, then (with both lists) whom the user owes most: one row per person with a bar on one
// common scale.
Column {
    id: body
    property homeCard data_
    property bool hidden: false
    property HomeScreenState model
    spacing: 12

    Repeater {
        model: body.data_.oweMe
        FriendRow { required property homeFriend modelData; width: body.width; data_: modelData; hidden: body.hidden }
    }
    KText {
        visible: text !== ""
        width: parent.width
        style: Theme.text.titleSmall
        text: body.data_.subheading
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Repeater {
        model: body.data_.iOwe
        FriendRow { required property homeFriend modelData; width: body.width; data_: modelData; hidden: body.hidden }
    }
}
