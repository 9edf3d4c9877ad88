pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.DebtKernel
import Kivora.Home

// Next 30 days: the strip of money in (up) and out (down) per day, its four date labels, the two sums, then up to
// three dues of this currency, each after a divider.
Column {
    id: body
    property homeCard data_
    property bool hidden: false
    property HomeScreenState model
    spacing: 12

    KText {
        visible: body.data_.empty
        width: parent.width
        style: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
        text: body.data_.emptyText
        wrapMode: Text.Wrap
    }
    Column {
        visible: !body.data_.empty
        width: parent.width
        spacing: 6
        TimelineStripPainter {
            id: strip
            objectName: "timelineStrip"
            width: parent.width
            height: 88
            split: body.data_.split
            receive: body.data_.receive
            pay: body.data_.pay
            receiveColor: Theme.kColors.positive
            payColor: Theme.kColors.negative
            todayColor: Theme.colors.primary
            lineColor: Theme.colors.outlineVariant
            mirrored: L10n.rightToLeft
            progress: 0
            Component.onCompleted: progress = 1
            Behavior on progress { NumberAnimation { duration: Motion.of(250) } }
        }
        Row {
            width: parent.width
            Repeater {
                model: body.data_.labels
                KText {
                    required property string modelData
                    required property int index
                    width: strip.width * 7 / 30
                    style: Theme.text.labelSmall
                    weight: index === 0 ? Font.Bold : Theme.text.labelSmall.weight
                    color: index === 0 ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                    text: modelData
                    clip: true
                    maximumLineCount: 1
                }
            }
        }
    }
    Row {
        visible: !body.data_.empty
        width: parent.width
        spacing: 16
        Repeater {
            model: body.data_.legends
            Legend {
                required property homeLegend modelData
                width: (body.width - 16) / 2
                data_: modelData
                hidden: body.hidden
            }
        }
    }
    Repeater {
        model: body.data_.dues
        Column {
            id: dueBlock
            required property homeDue modelData
            width: body.width
            spacing: 8
            Rectangle { width: parent.width; height: 1; color: Theme.colors.outlineVariant }
            DueRow {
                objectName: "timelineDue"
                width: parent.width
                data_: dueBlock.modelData
                hidden: body.hidden
                onTapped: body.model.openDebt(dueBlock.modelData.debtId)
            }
        }
    }
}
