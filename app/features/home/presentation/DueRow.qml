import QtQuick
import Kivora.Home
import Kivora.DebtKernel
import Kivora.Debts
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// One due: the friend's avatar, who pays whom, the debt's title and due line, the amount with its arrow. One
// button that opens the debt; read as headline, amount (left out when hidden), title and due line.
Tappable {
    id: due
    property homeDue data_
    property bool hidden: false
    readonly property bool pay: data_.pay
    readonly property bool overdue: data_.overdue
    readonly property color tone: pay ? Theme.kColors.negative : Theme.kColors.positive
    signal tapped()

    implicitHeight: Math.max(56, texts.height + 16)
    layerShown: false
    Accessible.name: data_.accessibleLabel
    onClicked: due.tapped()

    UserAvatar {
        id: avatar
        x: due.LayoutMirroring.enabled ? due.width - width : 0
        anchors.verticalCenter: parent.verticalCenter
        size: 40
        name: due.data_.name
        avatarUrl: due.data_.avatarUrl
        isBusiness: due.data_.isBusiness
        Accessible.ignored: true
    }
    Column {
        id: texts
        anchors.verticalCenter: parent.verticalCenter
        x: due.LayoutMirroring.enabled ? end.width + 12 : avatar.width + 12
        // (explicit x is not mirrored: each side is placed by hand)
        width: due.width - avatar.width - end.width - 24
        spacing: 2
        Accessible.ignored: true
        BadgedNameText {
            width: parent.width
            sentence: due.data_.headline
            name: due.data_.name
            isBusiness: due.data_.isBusiness
            style: Theme.text.titleSmall
            Accessible.ignored: true
        }
        KText {
            width: parent.width
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            text: due.data_.title
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        KText {
            objectName: "dueLine"
            width: parent.width
            style: Theme.text.bodySmall
            color: due.overdue ? Theme.kColors.overdue : Theme.colors.onSurfaceVariant
            weight: due.overdue ? Font.Bold : Theme.text.bodySmall.weight
            text: due.data_.dueLine
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
    Row {
        id: end
        anchors.verticalCenter: parent.verticalCenter
        x: due.LayoutMirroring.enabled ? 0 : due.width - width
        spacing: 4
        Accessible.ignored: true
        AdaptiveMoneyText {
            objectName: "dueAmount"
            anchors.verticalCenter: parent.verticalCenter
            // At most 150 with the arrow; the amount stands against the arrow on either reading side.
            width: 128
            LayoutMirroring.enabled: !due.LayoutMirroring.enabled
            amount: due.data_.amount
            currency: due.data_.currency
            hidden: due.hidden
            color: due.tone
        }
        KIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            text: due.pay ? DebtStyle.outgoingGlyph : DebtStyle.incomingGlyph
            color: due.tone
        }
    }
}
