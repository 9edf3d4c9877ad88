import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// An amount where space is scarce: measured on every layout, scaled down (never up) to fit, compact ("1.5M")
// when 0.75 of the full width would not fit, a button only then (a tap toasts the full amount), the mask when
// hidden, and a count-up to a new amount when animated. Without a width set, it takes its full width.
T.AbstractButton {
    id: root
    objectName: "adaptiveMoneyText"
    property alias amount: model.amount
    property alias currency: model.currency
    property alias size: model.size
    property alias hidden: model.hidden
    property alias animate: model.animate
    property color color: Theme.colors.onSurface
    readonly property bool compact: model.compact
    readonly property AdaptiveMoneyModel state: model

    implicitWidth: metrics.advanceWidth
    implicitHeight: line.implicitHeight
    padding: 0
    focusPolicy: compact ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: compact
    enabled: compact
    background: null

    // Qt 6.4 announces a button template as a button whatever its role says: not compact, the control is left
    // out and an item inside it is the text.
    Accessible.role: Accessible.Button
    Accessible.name: model.label
    Accessible.ignored: !compact

    AdaptiveMoneyModel {
        id: model
        available: root.width > 0 ? root.width : Infinity
        measured: metrics.advanceWidth
    }

    TextMetrics {
        id: metrics
        font: model.font
        text: model.fullText
    }

    Text {
        id: line
        objectName: "adaptiveMoneyLine"
        text: model.shownText
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        font: model.font
        lineHeight: model.lineHeight
        color: root.color
        scale: implicitWidth > 0 ? Math.min(1, root.width / implicitWidth) : 1
        transformOrigin: root.LayoutMirroring.enabled ? Item.Right : Item.Left
        x: root.LayoutMirroring.enabled ? root.width - implicitWidth : 0
        Accessible.ignored: true
    }

    Item {
        objectName: "adaptiveMoneyStatic"
        anchors.fill: parent
        visible: !root.compact
        Accessible.ignored: root.compact
        Accessible.role: Accessible.StaticText
        Accessible.name: model.label
    }

    onClicked: model.tapped()
}
