pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Friends
import Kivora.L10n
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// The card at the top of the debt: the type band with the status chips, the other party with the sentence of
// who owes whom, the repayment progress, the notes and the due box.
Rectangle {
    id: card
    objectName: "debtHeader"
    required property DebtDetailScreenModel model
    readonly property debtHeader h: model.header

    implicitHeight: column.implicitHeight
    radius: 20
    color: Theme.colors.surfaceContainerLow
    border.width: 1
    border.color: Theme.kColors.cardBorder
    clip: true

    Column {
        id: column
        width: parent.width

        Rectangle {
            objectName: "debtTypeBand"
            width: parent.width
            height: band.implicitHeight + 20
            color: card.h.typeTint
            // Rounded with the card at the top (the software renderer does not clip to the card's corners),
            // square where the card goes on below it.
            radius: card.radius
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: card.radius
                color: card.h.typeTint
            }
            Row {
                id: band
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                KIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.h.typeGlyph
                    size: 20
                    color: card.h.typeStrong
                }
                KText {
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    text: card.h.typeLabel
                    style: Theme.text.titleSmall
                    weight: Font.Bold
                    color: card.h.typeStrong
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Repeater {
                    model: card.h.chipCount
                    delegate: Rectangle {
                        id: chipBox
                        required property int index
                        // Read again with every new header: the same count may hold other chips.
                        readonly property statusChip chip: card.h.chipCount >= 0 ? card.model.chip(index) : card.model.chip(-1)
                        objectName: "debtStatusChip"
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        implicitWidth: chipRow.implicitWidth + 20
                        implicitHeight: chipRow.implicitHeight + 8
                        radius: height / 2
                        color: chipBox.chip.background
                        Accessible.role: Accessible.StaticText
                        Accessible.name: chipBox.chip.label
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 4
                            KIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                text: chipBox.chip.glyph
                                size: 14
                                color: chipBox.chip.foreground
                            }
                            KText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: chipBox.chip.label
                                style: Theme.text.labelMedium
                                color: chipBox.chip.foreground
                            }
                        }
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: body.implicitHeight + 32
            Column {
                id: body
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                Row {
                    width: parent.width
                    spacing: 12
                    UserAvatar {
                        id: avatar
                        name: card.h.name
                        avatarUrl: card.h.avatarUrl
                        size: 48
                    }
                    Column {
                        width: parent.width - avatar.width - 12
                        spacing: 4
                        HeroSentence {
                            width: parent.width
                            text_: card.h.sentence
                            value: card.h.emphasised ? card.h.value : ""
                            emphasisColor: card.h.valueColored ? card.h.valueColor : Theme.colors.onSurface
                            badgeName: card.h.badgeName
                        }
                        DeletionNotice {
                            width: parent.width
                            deletionDaysLeft: card.h.deletionDays
                        }
                    }
                }

                Column {
                    visible: card.h.hasProgress
                    width: parent.width
                    spacing: 6
                    Rectangle {
                        objectName: "debtProgress"
                        width: parent.width
                        height: 8
                        radius: 4
                        color: Theme.colors.surfaceContainerHighest
                        Rectangle {
                            width: parent.width * Math.max(0, Math.min(1, card.h.progress))
                            height: parent.height
                            radius: 4
                            color: card.h.typeAccent
                            LayoutMirroring.enabled: L10n.rightToLeft
                            anchors.left: parent.left
                        }
                    }
                    KText {
                        objectName: "debtProgressCaption"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        width: parent.width
                        text: card.h.progressCaption
                        color: Theme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                }

                KText {
                    objectName: "debtOpenNote"
                    visible: card.h.openNote
                    width: parent.width
                    text: L10n.strings.balanceMovesBothWays
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                }

                Row {
                    objectName: "debtPendingNote"
                    visible: card.h.pendingNote
                    width: parent.width
                    spacing: 6
                    KIcon { id: pendingIcon; text: Theme.glyph(Icon.TimerSand); size: 16; color: Theme.kColors.warning }
                    KText {
                        width: parent.width - pendingIcon.width - 6
                        text: L10n.strings.heroPendingNote
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        style: Theme.text.bodySmall
                        color: Theme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                }

                Rectangle {
                    objectName: "debtDueBox"
                    visible: card.h.hasDue
                    Accessible.role: Accessible.StaticText
                    Accessible.name: card.h.dueSpoken
                    width: parent.width
                    height: dueRow.implicitHeight + 20
                    radius: 12
                    color: card.h.dueOverdue ? Theme.kColors.overdueContainer : Theme.colors.surfaceContainerHigh
                    Row {
                        id: dueRow
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 24
                        spacing: 10
                        KIcon {
                            id: dueIcon
                            text: card.h.dueOverdue ? Theme.glyph(Icon.AlertCircle) : Theme.glyph(Icon.CalendarClock)
                            size: 20
                            color: card.h.dueOverdue ? Theme.kColors.onOverdueContainer : Theme.colors.onSurface
                        }
                        Column {
                            width: parent.width - dueIcon.width - 10
                            KText {
                                objectName: "debtDueFirst"
                                width: parent.width
                                text: card.h.dueFirst
                                weight: Font.Bold
                                color: card.h.dueOverdue ? Theme.kColors.onOverdueContainer : Theme.colors.onSurface
                                wrapMode: Text.Wrap
                            }
                            KText {
                                objectName: "debtDueSecond"
                                visible: card.h.dueSecond.length > 0
                                width: parent.width
                                text: card.h.dueSecond
                                style: Theme.text.bodySmall
                                color: card.h.dueOverdue ? Theme.kColors.onOverdueContainer : Theme.colors.onSurfaceVariant
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }
}
