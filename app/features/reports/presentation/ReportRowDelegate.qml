import QtQuick
import Kivora.Debts
import Kivora.Theme
import Kivora.Widgets

// One row of a report: a gap, a currency title, or a slice of a block's card holding one piece (a line, an entry,
// a divider, a wrap of figures, a schedule line...); only the row's own piece shows, and the pieces that repeat
// (pills, figures) make nothing while hidden. Direction is tone and icon; amounts come worded, without a sign.
// Nothing here is focusable or tappable.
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
    required property list<string> items
    required property string spoken
    required property string glyphIn
    required property string glyphOut
    required property string subtitle
    required property string avatarUrl
    required property bool business
    required property string trailing
    required property int trailingTone
    required property bool trailingBold
    required property string tileType
    required property bool struck
    required property string label
    required property int glyphTone
    required property real ratio
    required property bool missed
    required property list<string> cellLabels
    required property list<string> cellAmounts
    required property list<int> cellTones
    required property list<string> cellGlyphs

    readonly property bool inCard: row.kind !== "gap" && row.kind !== "currencyTitle"
    readonly property real padTop: row.cardFirst ? 16 : 0
    readonly property real padBottom: row.cardLast ? 16 : 0
    readonly property real bodyHeight: {
        switch (row.kind) {
        case "gap":
        case "space": return row.gapHeight
        case "currencyTitle": return currencyTitle.implicitHeight
        case "headline": return headline.implicitHeight
        case "netAmount": return 40 + 12
        case "amountLine": return amountLine.implicitHeight
        case "waitingLine": return waitingLine.implicitHeight
        case "divider": return 17
        case "peopleDivider": return 9
        case "sectionTitle": return sectionTitle.implicitHeight
        case "groupTitle": return groupTitle.implicitHeight
        case "pills": return pills.implicitHeight
        case "entryRow": return entryRow.implicitHeight
        case "amounts":
        case "cells": return figures.implicitHeight
        case "progress": return progress.implicitHeight
        case "progressLine": return progressLine.implicitHeight
        case "note":
        case "line": return note.implicitHeight
        case "scheduleLine": return scheduleLine.implicitHeight
        case "monthTitle": return monthTitle.implicitHeight
        default: return 0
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

    ReportCurrencyTitle {
        id: currencyTitle
        visible: row.kind === "currencyTitle"
        width: row.width
        text: visible ? row.text : ""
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
            text: visible ? row.text : ""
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
        ReportAmountLine {
            id: amountLine
            visible: row.kind === "amountLine"
            width: body.width
            text: visible ? row.text : ""
            strong: row.strong
            glyph: row.glyph
            amount: row.amount
            color: row.toneColor(row.tone)
        }
        ReportWaitingLine {
            id: waitingLine
            visible: row.kind === "waitingLine"
            width: body.width
            text: visible ? row.text : ""
            glyph: row.glyph
            glyphColor: row.toneColor(row.tone)
            amountIn: row.amountIn
            amountOut: row.amountOut
            glyphIn: row.glyphIn
            glyphOut: row.glyphOut
        }
        Rectangle {
            visible: row.kind === "divider"
            y: 8
            width: body.width
            height: Theme.components.divider.thickness
            color: Theme.components.divider.color
        }
        // Indented past the avatars, on the reading-start side.
        Rectangle {
            visible: row.kind === "peopleDivider"
            anchors.left: parent.left
            anchors.leftMargin: 48
            anchors.right: parent.right
            y: 4
            height: Theme.components.divider.thickness
            color: Theme.components.divider.color
        }
        KText {
            id: sectionTitle
            visible: row.kind === "sectionTitle"
            width: body.width
            bottomPadding: 8
            style: Theme.text.labelMedium
            weight: Font.Bold
            color: Theme.colors.onSurfaceVariant
            textFormat: Text.PlainText
            text: visible ? row.text : ""
        }
        KText {
            id: groupTitle
            visible: row.kind === "groupTitle"
            width: body.width
            bottomPadding: 8
            style: Theme.text.titleSmall
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: visible ? row.text : ""
        }
        Flow {
            id: pills
            visible: row.kind === "pills"
            width: body.width
            spacing: 8
            bottomPadding: 4
            Repeater {
                model: row.kind === "pills" ? row.items : []
                delegate: Pill {
                    required property string modelData
                    label: modelData
                }
            }
        }
        ReportRowItem {
            id: entryRow
            visible: row.kind === "entryRow"
            width: body.width
            title: visible ? row.text : ""
            subtitle: row.subtitle
            business: row.business
            struck: row.struck
            avatarUrl: row.avatarUrl
            tileType: row.tileType
            amount: row.amount
            glyph: row.glyph
            amountColor: row.toneColor(row.tone)
            trailing: row.trailing
            trailingColor: row.toneColor(row.trailingTone)
            trailingBold: row.trailingBold
        }
        ReportCells {
            id: figures
            visible: row.kind === "amounts" || row.kind === "cells"
            width: body.width
            labels: row.cellLabels
            amounts: visible ? row.cellAmounts : []
            tones: row.cellTones
            glyphs: row.cellGlyphs
        }
        ReportProgress {
            id: progress
            visible: row.kind === "progress"
            width: body.width
            ratio: row.ratio
        }
        Item {
            id: progressLine
            visible: row.kind === "progressLine"
            width: body.width
            implicitHeight: 8 + Math.max(paidText.implicitHeight, missedChip.visible ? missedChip.implicitHeight : 0)
            KText {
                id: paidText
                anchors.left: parent.left
                anchors.right: missedChip.visible ? missedChip.left : parent.right
                anchors.rightMargin: missedChip.visible ? 8 : 0
                y: 8
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: progressLine.visible ? row.text : ""
            }
            DebtStatusChip {
                id: missedChip
                visible: row.missed
                anchors.right: parent.right
                y: 6
                kind: "missed"
            }
        }
        KText {
            id: note
            visible: row.kind === "note" || row.kind === "line"
            width: body.width
            topPadding: 8
            bottomPadding: 4
            style: Theme.text.bodyMedium
            color: row.toneColor(row.tone)
            textFormat: Text.PlainText
            text: visible ? row.text : ""
        }
        ReportScheduleLine {
            id: scheduleLine
            visible: row.kind === "scheduleLine"
            width: body.width
            seq: row.label
            date: visible ? row.text : ""
            glyph: row.glyph
            glyphColor: row.toneColor(row.glyphTone)
            amount: row.amount
            amountColor: row.toneColor(row.tone)
        }
        Item {
            id: monthTitle
            visible: row.kind === "monthTitle"
            width: body.width
            implicitHeight: Math.max(monthName.implicitHeight, newDebts.visible ? newDebts.implicitHeight : 0) + 8
            KText {
                id: monthName
                anchors.left: parent.left
                anchors.right: newDebts.visible ? newDebts.left : parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                style: Theme.text.titleSmall
                color: row.toneColor(row.tone)
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: monthTitle.visible ? row.text : ""
            }
            Pill {
                id: newDebts
                visible: monthTitle.visible && row.items.length > 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: row.items.length > 0 ? row.items[0] : ""
            }
        }
    }
}
