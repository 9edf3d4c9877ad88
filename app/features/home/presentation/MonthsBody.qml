pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// Last months: received and paid bars per month (reversed right to left by the data), the month names under them,
// the two sums and the discount line.
Column {
    id: body
    property homeCard data_
    property bool hidden: false
    property HomeScreenState model
    spacing: 12

    Item {
        width: parent.width
        height: 150
        BarChartPainter {
            id: chart
            objectName: "monthsChart"
            width: parent.width
            height: 150 - 28
            first: body.data_.received
            second: body.data_.paid
            firstColor: Theme.kColors.positive
            secondColor: Theme.kColors.negative
            gridColor: Theme.colors.outlineVariant
            progress: 0
            Component.onCompleted: progress = 1
            Behavior on progress { NumberAnimation { duration: Motion.of(250) } }
        }
        Repeater {
            model: body.data_.labels
            KText {
                required property string modelData
                required property int index
                // Under its group, in the chart's own order (the data is already reversed right to left).
                x: chart.width * (index + 0.5) / Math.max(1, body.data_.labels.length) - width / 2
                y: 150 - 28 + 6
                LayoutMirroring.enabled: false
                style: Theme.text.labelSmall
                color: Theme.colors.onSurfaceVariant
                text: modelData
            }
        }
    }
    Row {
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
    KText {
        objectName: "chart-discounts"
        visible: text !== ""
        width: parent.width
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        text: body.data_.discounts
        wrapMode: Text.Wrap
    }
}
