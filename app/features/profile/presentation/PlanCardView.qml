import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Profile

// One plan on the hero card: "My plan" with the plan's name in a pill; the usage line, its count moving over
// 600 ms when a later plan has another count (not under reduced motion), with the bar for a limit above 0; then
// the hint and the end date, or during the welcome period the ring and the welcome lines.
HeroCard {
    id: card
    objectName: "planCardView"
    property PlanCardModel model: null
    readonly property color muted: Theme.kColors.onHeroMuted
    // The count shown: set at once when the card first shows, animated afterwards.
    property real shownUsed: 0
    property bool ready: false
    Component.onCompleted: { card.shownUsed = card.model !== null ? card.model.used : 0; card.ready = true }
    Behavior on shownUsed {
        enabled: card.ready
        NumberAnimation { duration: Motion.of(600); easing.type: Easing.OutCubic }
    }
    Binding {
        target: card
        property: "shownUsed"
        value: card.model !== null ? card.model.used : 0
        when: card.ready
    }

    Column {
        width: parent.width
        spacing: 12
        Item {
            width: parent.width
            height: Math.max(header.implicitHeight, pill.implicitHeight)
            Row {
                id: header
                spacing: 8
                // At the start, the name pill at the end: both mirror right to left.
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                KIcon { size: 20; text: Theme.glyph(Icon.AlphaLBox); color: card.muted }
                KText { style: Theme.text.labelLarge; color: card.muted; text: L10n.strings.myPlan }
            }
            Pill {
                id: pill
                objectName: "planName"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: card.model !== null ? card.model.name : ""
                foreground: card.contentColor
                background: Qt.rgba(1, 1, 1, 0.18)
            }
        }
        KText {
            objectName: "planUsage"
            width: parent.width
            style: Theme.text.titleLarge
            color: card.contentColor
            wrapMode: Text.Wrap
            text: card.model !== null ? card.model.usageLine(card.shownUsed) : ""
        }
        Rectangle {
            objectName: "planBar"
            visible: card.model !== null && card.model.hasBar
            width: parent.width
            height: 8
            radius: 4
            color: Qt.rgba(1, 1, 1, 0.22)
            Rectangle {
                objectName: "planBarFill"
                // Anchored, so it fills from the start of a right-to-left card too.
                anchors.left: parent.left
                width: parent.width * (card.model !== null ? card.model.barFill(card.shownUsed) : 0)
                height: parent.height
                radius: 4
                color: "white"
            }
        }
        KText {
            objectName: "planHint"
            visible: card.model !== null && !card.model.welcome
            width: parent.width
            style: Theme.text.bodySmall
            color: card.muted
            wrapMode: Text.Wrap
            text: card.model !== null ? card.model.hint : ""
        }
        KText {
            objectName: "planExpiry"
            visible: card.model !== null && !card.model.welcome
            width: parent.width
            style: Theme.text.bodySmall
            color: card.muted
            text: card.model !== null ? card.model.expiry : ""
        }
        Row {
            id: welcomeRow
            visible: card.model !== null && card.model.welcome
            width: parent.width
            spacing: 12
            WelcomeRing {
                size: 44
                perMille: card.model !== null ? card.model.perMille : 0
                daysLeft: card.model !== null ? card.model.daysLeft : 0
                totalDays: card.model !== null ? card.model.totalDays : 0
                fillColor: card.contentColor
                figureColor: card.contentColor
                trackColor: Qt.rgba(1, 1, 1, 0.22)
            }
            Column {
                width: welcomeRow.width - 44 - welcomeRow.spacing
                anchors.verticalCenter: parent.verticalCenter
                KText {
                    objectName: "planWelcomeDays"
                    width: parent.width
                    style: Theme.text.titleSmall
                    color: card.contentColor
                    wrapMode: Text.Wrap
                    text: card.model !== null ? card.model.daysText : ""
                }
                KText {
                    width: parent.width
                    style: Theme.text.bodySmall
                    color: card.muted
                    text: card.model !== null ? card.model.untilText : ""
                }
            }
        }
        KText {
            objectName: "planWelcomeAfter"
            visible: card.model !== null && card.model.welcome
            width: parent.width
            style: Theme.text.bodySmall
            color: card.muted
            wrapMode: Text.Wrap
            text: card.model !== null ? card.model.afterText : ""
        }
    }
}
