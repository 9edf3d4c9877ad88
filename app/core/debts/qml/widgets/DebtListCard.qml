pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import QtQuick.Controls
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets
import Kivora.People
import Kivora.L10n

// The card of one debt wherever debts are listed. `row` is a debt row of the list model (its `entry`, every value
// computed in C++); the card only displays: a tap reports `tapped`, the QR button (with `qrEnabled` and a debt that
// can take a payment by QR) `qrTapped`, never both.
T.AbstractButton {
    id: card
    objectName: "debtListCard"
    property debtRow row
    property bool selected: false
    property bool qrEnabled: false
    // A row of a keyboard list: the list holds the focus and reports Enter, so the card is no Tab stop itself.
    property bool listed: false
    signal tapped()
    signal qrTapped()

    readonly property bool muted: row.muted
    readonly property color mutedColor: Theme.colors.onSurfaceVariant
    readonly property bool showQr: qrEnabled && row.canReceiveByQr
    readonly property string type: row.cardType
    readonly property string sentence: row.sentence
    readonly property string whenLabel: row.whenLabel
    readonly property color directionColor: row.directionColor

    implicitWidth: 360
    implicitHeight: content.implicitHeight + 24
    padding: 0
    hoverEnabled: true
    focusPolicy: listed ? Qt.NoFocus : Qt.StrongFocus
    // Qt 6.4 announces a button template as a button whatever its role says: listed, the card is left out and its
    // content is the list item (the QR button inside it).
    Accessible.role: Accessible.Button
    Accessible.name: row.cardName
    Accessible.ignored: listed
    onClicked: card.tapped()

    background: Rectangle {
        objectName: "debtCardFrame"
        radius: 24
        color: Theme.kColors.card
        border.width: card.selected ? 2 : 1
        border.color: card.selected ? Theme.colors.primary : Theme.kColors.cardBorder
        clip: true
        Behavior on border.color { ColorAnimation { duration: 200 } }
        Behavior on border.width { NumberAnimation { duration: 200 } }
        TypeGlow {
            anchors.fill: parent
            radius: parent.radius
            type: card.type
        }
    }

    // A template has no content item to defer: the ids inside make it immediate, as wanted.
    contentItem: Item {  // qmllint disable deferred-property-id
        Accessible.ignored: !card.listed
        Accessible.role: Accessible.ListItem
        Accessible.name: card.row.cardName
        Column {
            id: content
            x: 16
            y: 12
            width: card.width - 32
            spacing: 0

            Row {
                id: top
                width: parent.width
                spacing: 12
                DebtTypeTile {
                    type: card.type
                    size: 32
                }
                Column {
                    width: top.width - 32 - 12 - (chips.visible ? chips.width + 8 : 0) - (qr.visible ? 48 + 8 : 0)
                    KText {
                        width: parent.width
                        text: card.row.cardTypeLabel
                        style: Theme.text.labelMedium
                        weight: Font.Bold
                        color: card.type === "open" ? Theme.kColors.open.label
                             : card.type === "installment" ? Theme.kColors.installment.label
                             : Theme.kColors.oneTime.label
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    KText {
                        objectName: "debtCardTitle"
                        width: parent.width
                        text: card.row.title
                        style: Theme.text.bodySmall
                        color: card.mutedColor
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                Column {
                    id: chips
                    visible: card.row.statusKinds.length > 0
                    spacing: 4
                    width: Math.min(150, implicitWidth)
                    // By count: a reused card with as many chips keeps them and only rebinds their kinds.
                    Repeater {
                        model: card.row.statusKinds.length
                        delegate: DebtStatusChip {
                            id: chip
                            required property int index
                            kind: chip.index < card.row.statusKinds.length ? card.row.statusKinds[chip.index] : ""
                            // Its own width: the symbol, 4, the label and the padding, at most 150.
                            width: Math.min(150, natural.implicitWidth + 38)
                            x: chips.width - width
                            KText {
                                id: natural
                                visible: false
                                text: chip.label
                                style: Theme.text.labelSmall
                                weight: Font.Bold
                            }
                        }
                    }
                }
                T.Button {
                    id: qr
                    objectName: "debt-card-qr"
                    visible: card.showQr
                    // In a keyboard list the row is the one Tab stop (its menu offers the QR too): a stop on every
                    // row would keep Tab in the list.
                    focusPolicy: card.listed ? Qt.NoFocus : Qt.StrongFocus
                    width: 48
                    height: 48
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: L10n.strings.receiveByQrAction
                    hoverEnabled: true
                    Accessible.name: L10n.strings.receiveByQrAction
                    onClicked: card.qrTapped()
                    background: Rectangle {
                        radius: 16
                        color: Theme.colors.secondaryContainer
                    }
                    contentItem: KIcon {
                        text: Theme.glyph(Icon.Qrcode)
                        size: 28
                        color: Theme.colors.onSecondaryContainer
                    }
                }
            }

            Item { width: 1; height: 8 }
            Row {
                width: parent.width
                spacing: 8
                UserAvatar {
                    size: 24
                    name: card.row.personName
                    avatarUrl: card.row.personAvatar
                    isBusiness: card.row.personBusiness
                }
                BadgedNameText {
                    width: parent.width - 32
                    sentence: card.sentence
                    name: card.row.personName
                    isBusiness: card.row.personBusiness
                    style: Theme.text.titleSmall
                    color: card.muted ? card.mutedColor : Theme.colors.onSurface
                }
            }

            // The person's deletion notice, as the friends feature words it; a line of its own here, because the
            // kit's notice sizes itself by its visibility, which a list's hidden rows turn into a binding loop.
            Item {
                readonly property int days: card.row.deletionDays
                width: parent.width
                height: days >= 0 ? notice.implicitHeight + 4 : 0
                KText {
                    id: notice
                    objectName: "deletionNotice"
                    visible: parent.days >= 0
                    x: 32
                    y: 4
                    width: parent.width - 32
                    style: Theme.text.bodySmall
                    color: Theme.colors.error
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    text: parent.days > 0 ? L10n.strings.deletingNotice(parent.days) : parent.days === 0 ? L10n.strings.deletingNoticeToday : ""
                }
            }

            Item { visible: amountRow.visible; width: 1; height: 4 }
            Row {
                id: amountRow
                visible: card.row.hasAmount
                width: parent.width
                spacing: 4
                KIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.row.directionGlyph
                    size: 20
                    color: card.muted ? card.mutedColor : card.directionColor
                }
                // Its implicit width is the full amount's: it takes that up to the room left.
                AdaptiveMoneyText {
                    id: amountText
                    objectName: "debtCardAmount"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(1, Math.min(implicitWidth, amountRow.width - 24 - (left.visible ? left.implicitWidth + 6 : 0)))
                    amount: card.row.amount
                    currency: card.row.currency
                    size: 1
                    color: card.muted ? card.mutedColor : card.directionColor
                }
                KText {
                    id: left
                    objectName: "debtCardLeft"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.row.amountLeft
                    leftPadding: 2
                    text: L10n.strings.amountLeft
                    style: Theme.text.bodySmall
                    color: card.mutedColor
                }
            }

            Item { visible: bar.visible; width: 1; height: 8 }
            Rectangle {
                id: bar
                objectName: "debtCardProgress"
                visible: card.row.hasProgress
                width: parent.width
                height: 6
                radius: 3
                color: Theme.colors.surfaceContainerHighest
                Rectangle {
                    width: parent.width * card.row.progress
                    height: parent.height
                    radius: 3
                    x: L10n.rightToLeft ? parent.width - width : 0
                    color: card.type === "open" ? Theme.kColors.open.accent
                         : card.type === "installment" ? Theme.kColors.installment.accent
                         : Theme.kColors.oneTime.accent
                }
            }

            Item { visible: whenRow.visible; width: 1; height: 4 }
            Row {
                id: whenRow
                visible: bar.visible || card.whenLabel.length > 0
                width: parent.width
                spacing: 0
                KText {
                    objectName: "debtCardCaption"
                    width: parent.width - (when.visible ? when.width + 8 : 0)
                    text: card.row.caption
                    style: Theme.text.bodySmall
                    color: card.mutedColor
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Row {
                    id: when
                    visible: card.whenLabel.length > 0
                    spacing: 4
                    leftPadding: 8
                    readonly property bool overdue: card.row.whenOverdue
                    readonly property color tone: overdue ? Theme.kColors.negative : card.mutedColor
                    KIcon {
                        text: when.overdue ? Theme.glyph(Icon.AlertCircleOutline) : Theme.glyph(Icon.CalendarClock)
                        size: 16
                        color: when.tone
                    }
                    KText {
                        objectName: "debtCardWhen"
                        text: card.whenLabel
                        style: Theme.text.bodySmall
                        weight: when.overdue ? Font.Bold : Font.Normal
                        color: when.tone
                    }
                }
            }
        }
    }
}
