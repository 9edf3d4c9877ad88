import QtQuick
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// One row of a report: a gap, a currency title, or a slice of a block's card holding a headline, the net amount,
// an amount line, the waiting line, a divider, a section title or the status pills. Direction is tone and icon;
// amounts come worded, without a sign. Nothing here is focusable or tappable.
Item {
    id: row
    required property string kind
    required property string text
    required property real gapHeight
    required property bool cardFirst
    required property bool cardLast
    required property string amount
    required property int tone
    required property string glyph
    required property bool strong
    required property string amountIn
    required property string amountOut
    required property var items
    required property string spoken
    required property string glyphIn
    required property string glyphOut
    required property string subtitle
    required property string avatarUrl
    required property bool business
    required property string trailing
    required property int trailingTone
    required property bool trailingBold

    readonly property bool inCard: row.kind !== "gap" && row.kind !== "currencyTitle"
    readonly property real padTop: row.cardFirst ? 16 : 0
    readonly property real padBottom: row.cardLast ? 16 : 0
    readonly property real bodyHeight: {
        switch (row.kind) {
        case "gap": return row.gapHeight
        case "currencyTitle": return title.implicitHeight + 8
        case "headline": return headline.implicitHeight
        case "netAmount": return 40 + 12
        case "amountLine": return Math.max(label.implicitHeight, 24) + 8
        case "waitingLine": return 28
        case "divider": return 17
        case "sectionTitle": return section.implicitHeight + 8
        case "pills": return pillFlow.implicitHeight + 4
        case "personRow": return Math.max(36, personText.implicitHeight, personEnd.implicitHeight) + 8
        case "peopleDivider": return 9
        default: return plain.implicitHeight + 16
        }
    }
    implicitHeight: row.bodyHeight + row.padTop + row.padBottom
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: row.spoken

    function toneColor(tone: int): color {
        switch (tone) {
        case 1: return Theme.colors.onSurfaceVariant
        case 2: return Theme.kColors.positive
        case 3: return Theme.kColors.negative
        case 4: return Theme.kColors.overdue
        case 5: return Theme.kColors.warning
        default: return Theme.colors.onSurface
        }
    }

    ReportCardSlice {
        visible: row.inCard
        anchors.fill: parent
        first: row.cardFirst
        last: row.cardLast
    }

    KText {
        id: title
        visible: row.kind === "currencyTitle"
        x: 4
        width: row.width - 8
        y: 4
        style: Theme.text.labelLarge
        weight: Font.Bold
        color: Theme.colors.onSurfaceVariant
        textFormat: Text.PlainText
        text: row.text
    }

    Item {
        id: body
        visible: row.inCard
        x: 16
        y: row.padTop
        width: row.width - 32
        height: row.bodyHeight

        KText {
            id: headline
            visible: row.kind === "headline"
            width: body.width
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            textFormat: Text.PlainText
            text: row.text
        }
        Row {
            visible: row.kind === "netAmount"
            y: 4
            spacing: 8
            KIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 22
                color: row.toneColor(row.tone)
                text: row.glyph
            }
            KText {
                anchors.verticalCenter: parent.verticalCenter
                style: Theme.text.headlineSmall
                weight: Font.Bold
                color: row.toneColor(row.tone)
                textFormat: Text.PlainText
                text: row.amount
            }
        }
        Item {
            visible: row.kind === "amountLine"
            width: body.width
            height: body.height
            KText {
                id: label
                anchors.left: parent.left
                anchors.right: lineAmount.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                style: row.strong ? Theme.text.titleSmall : Theme.text.bodyMedium
                color: row.strong ? Theme.colors.onSurface : Theme.colors.onSurfaceVariant
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.text
            }
            Row {
                id: lineAmount
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                KIcon {
                    visible: row.glyph.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    size: 16
                    color: row.toneColor(row.tone)
                    text: row.glyph
                }
                KText {
                    anchors.verticalCenter: parent.verticalCenter
                    style: Theme.text.bodyLarge
                    color: row.toneColor(row.tone)
                    textFormat: Text.PlainText
                    text: row.amount
                }
            }
        }
        Item {
            visible: row.kind === "waitingLine"
            width: body.width
            height: body.height
            KIcon {
                id: waitIcon
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                color: row.toneColor(row.tone)
                text: row.glyph
            }
            KText {
                anchors.left: waitIcon.right
                anchors.leftMargin: 8
                anchors.right: waitAmounts.left
                anchors.verticalCenter: parent.verticalCenter
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.text
            }
            Row {
                id: waitAmounts
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Row {
                    visible: row.amountIn.length > 0
                    spacing: 4
                    KIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 16
                        color: Theme.colors.onSurfaceVariant
                        text: row.glyphIn
                    }
                    KText {
                        anchors.verticalCenter: parent.verticalCenter
                        style: Theme.text.bodyMedium
                        color: Theme.colors.onSurfaceVariant
                        textFormat: Text.PlainText
                        text: row.amountIn
                    }
                }
                Row {
                    visible: row.amountOut.length > 0
                    spacing: 4
                    KIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 16
                        color: Theme.colors.onSurfaceVariant
                        text: row.glyphOut
                    }
                    KText {
                        anchors.verticalCenter: parent.verticalCenter
                        style: Theme.text.bodyMedium
                        color: Theme.colors.onSurfaceVariant
                        textFormat: Text.PlainText
                        text: row.amountOut
                    }
                }
            }
        }
        Rectangle {
            visible: row.kind === "divider"
            y: 8
            width: body.width
            height: Theme.components.divider.thickness
            color: Theme.components.divider.color
        }
        KText {
            id: section
            visible: row.kind === "sectionTitle"
            width: body.width
            style: Theme.text.labelMedium
            weight: Font.Bold
            color: Theme.colors.onSurfaceVariant
            textFormat: Text.PlainText
            text: row.text
        }
        Flow {
            id: pillFlow
            visible: row.kind === "pills"
            width: body.width
            spacing: 8
            Repeater {
                model: row.kind === "pills" ? row.items : []
                delegate: Pill {
                    required property string modelData
                    label: modelData
                }
            }
        }
        Item {
            visible: row.kind === "personRow"
            width: body.width
            height: body.height
            UserAvatar {
                id: avatar
                anchors.left: parent.left
                y: 4
                size: 36
                name: row.text
                avatarUrl: row.avatarUrl
                isBusiness: row.business
            }
            Column {
                id: personText
                anchors.left: avatar.right
                anchors.leftMargin: 12
                anchors.right: personEnd.left
                anchors.rightMargin: 8
                y: 4
                UserName {
                    width: parent.width
                    name: row.text
                    business: row.business
                    style: Theme.text.titleSmall
                }
                KText {
                    width: parent.width
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.subtitle
                }
            }
            Column {
                id: personEnd
                anchors.right: parent.right
                y: 4
                Row {
                    id: personAmount
                    anchors.right: parent.right
                    spacing: 4
                    KIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 16
                        color: row.toneColor(row.tone)
                        text: row.glyph
                    }
                    KText {
                        anchors.verticalCenter: parent.verticalCenter
                        style: Theme.text.bodyLarge
                        color: row.toneColor(row.tone)
                        textFormat: Text.PlainText
                        text: row.amount
                    }
                }
                KText {
                    visible: row.trailing.length > 0
                    anchors.right: parent.right
                    style: Theme.text.bodySmall
                    weight: row.trailingBold ? Font.Bold : Theme.text.bodySmall.weight
                    color: row.toneColor(row.trailingTone)
                    textFormat: Text.PlainText
                    text: row.trailing
                }
            }
        }
        Rectangle {
            visible: row.kind === "peopleDivider"
            x: row.LayoutMirroring.enabled ? 0 : 48
            y: 4
            width: body.width - 48
            height: Theme.components.divider.thickness
            color: Theme.components.divider.color
        }
        KText {
            id: plain
            visible: row.kind === "line"
            y: 8
            width: body.width
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurface
            textFormat: Text.PlainText
            text: row.text
        }
    }
}
