pragma ComponentBehavior: Bound
import QtQuick
import Kivora.ChangeRequests
import Kivora.L10n
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// The review's column: the header, the outcome, the details card and the three notes.
Column {
    id: column
    objectName: "changeReviewBody"
    required property ChangeReviewScreenModel model
    readonly property changeHeaderView header: model.header
    topPadding: 16
    bottomPadding: 32
    spacing: 16

    // The header: the requester, the title line, the day, the pill, and the debt's chip.
    Column {
        width: column.width
        spacing: 12
        Row {
            width: parent.width
            spacing: 12
            UserAvatar {
                id: avatar
                size: 44
                name: column.header.avatarName
                avatarUrl: column.header.avatarUrl
                isBusiness: column.header.business
            }
            Column {
                width: parent.width - avatar.width - pill.width - 24
                spacing: 2
                BadgedNameText {
                    objectName: "changeReviewTitle"
                    width: parent.width
                    sentence: column.header.sentence
                    name: column.header.name
                    isBusiness: column.header.business
                    style: Theme.text.titleSmall
                }
                KText {
                    objectName: "changeReviewDay"
                    width: parent.width
                    text: column.header.day
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                }
            }
            ChangeStatusPill {
                id: pill
                label: column.header.statusLabel
                foreground: column.header.shown ? column.header.statusForeground : Theme.colors.onSurface
                background: column.header.shown ? column.header.statusBackground : Theme.colors.surface
            }
        }
        ChoicePill {
            objectName: "changeReviewDebt"
            visible: column.header.hasDebt
            glyph: Theme.glyph(Icon.FileDocument)
            label: column.header.debtChip
            handler: () => column.model.openDebt()
        }
    }

    // How it ended.
    Rectangle {
        id: outcomeCard
        objectName: "changeOutcome"
        readonly property changeOutcomeView o: column.model.outcome
        visible: o.shown
        width: column.width
        implicitHeight: outcomeText.implicitHeight + 24
        radius: 16
        color: o.shown ? o.background : "transparent"
        KIcon {
            id: outcomeIcon
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            size: 22
            color: outcomeCard.o.shown ? outcomeCard.o.foreground : Theme.colors.onSurface
            text: outcomeCard.o.glyph
        }
        KText {
            id: outcomeText
            objectName: "changeOutcomeText"
            anchors.left: outcomeIcon.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.Wrap
            color: outcomeCard.o.shown ? outcomeCard.o.foreground : Theme.colors.onSurface
            text: outcomeCard.o.text
        }
    }

    // What it would change.
    Rectangle {
        objectName: "changeDetails"
        width: column.width
        implicitHeight: details.implicitHeight + 32
        radius: 16
        color: Theme.kColors.card
        border.width: 1
        border.color: Theme.kColors.cardBorder
        ChangeDetails {
            id: details
            x: 16
            y: 16
            width: parent.width - 32
            model: column.model
        }
    }

    InfoNote {
        objectName: "changeReasonNote"
        visible: column.model.reasonLine.length > 0
        width: column.width
        glyph: Theme.glyph(Icon.NoteOutline)
        text: column.model.reasonLine
    }
    InfoNote {
        objectName: "changeAcceptHint"
        visible: column.model.acceptHint.length > 0
        width: column.width
        text: column.model.acceptHint
    }
    InfoNote {
        objectName: "changeWaitingNote"
        visible: column.model.waitingLine.length > 0
        width: column.width
        glyph: Theme.glyph(Icon.TimerSand)
        text: column.model.waitingLine
    }
}
