pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// By type: the ring of the types' shares with the debt count inside, and one row per type with its total and
// rounded percentage.
Row {
    id: body
    property homeCard data_
    property bool hidden: false
    property HomeScreenState model
    spacing: 16
    function accents(types) {
        const out = []
        for (let i = 0; i < types.length; ++i) out.push(typeColors(types[i]).accent)
        return out
    }
    function typeColors(type: string): typeColors {
        return type === "open" ? Theme.kColors.open : type === "installment" ? Theme.kColors.installment
                                                                              : Theme.kColors.oneTime
    }

    Item {
        width: 120
        height: 120
        RingChartPainter {
            objectName: "typesRing"
            anchors.fill: parent
            values: body.data_.sectionValues
            colors: body.accents(body.data_.sectionTypes)
            thickness: 16
            gap: 3
            progress: 0
            Component.onCompleted: progress = 1
            Behavior on progress { NumberAnimation { duration: Motion.of(250) } }
        }
        KText {
            anchors.centerIn: parent
            width: 80 - 2 * 6
            horizontalAlignment: Text.AlignHCenter
            style: Theme.text.labelLarge
            weight: Font.Bold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            text: body.data_.count
        }
    }
    Column {
        width: body.width - 120 - body.spacing
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Repeater {
            model: body.data_.rows
            Row {
                id: typeRow
                required property homeTypeRow modelData
                readonly property typeColors colors: body.typeColors(modelData.type)
                objectName: "typeRow-" + modelData.type
                width: parent.width
                spacing: 8
                DebtTypeTile {
                    size: 32
                    type: typeRow.modelData.type
                    anchors.verticalCenter: parent.verticalCenter
                }
                Column {
                    width: parent.width - 32 - percent.width - 16
                    KText {
                        width: parent.width
                        style: Theme.text.labelLarge
                        weight: Font.Bold
                        color: typeRow.colors.label
                        text: typeRow.modelData.label
                        elide: Text.ElideRight
                    }
                    AdaptiveMoneyText {
                        width: parent.width
                        amount: typeRow.modelData.amount
                        currency: typeRow.modelData.currency
                        hidden: body.hidden
                    }
                }
                KText {
                    id: percent
                    anchors.verticalCenter: parent.verticalCenter
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                    text: typeRow.modelData.percent
                }
            }
        }
    }
}
