import QtQuick
import Kivora.Theme
import Kivora.Widgets

// An amount on one line in one of the three money sizes. Screen readers read the label (the amount without
// isolation marks); a text too wide for its space fades out at the end.
Item {
    id: root
    objectName: "moneyText"
    property alias amount: model.amount
    property alias currency: model.currency
    property alias size: model.size
    property color color: Theme.colors.onSurface
    property int textAlign: Text.AlignLeft

    implicitWidth: line.implicitWidth
    implicitHeight: line.implicitHeight
    // Cut only while too wide: a clip on every amount costs each frame.
    clip: line.implicitWidth > root.width + 0.5

    Accessible.role: Accessible.StaticText
    Accessible.name: model.label

    MoneyTextModel {
        id: model
    }

    Text {
        id: line
        objectName: "moneyTextLine"
        width: root.width
        text: model.text
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        font: model.font
        lineHeight: model.lineHeight
        color: root.color
        horizontalAlignment: root.textAlign
        Accessible.ignored: true
    }

    // The fade at the end side, made only while the text is cut: most amounts fit, and a gradient on each of
    // them is paid for at every list row's creation (no shader effects).
    Loader {
        active: root.clip
        width: Math.min(24, root.width)
        height: root.height
        x: root.LayoutMirroring.enabled ? 0 : root.width - width
        rotation: root.LayoutMirroring.enabled ? 180 : 0
        // Sized and turned by the loader: the component reads nothing of this file.
        sourceComponent: Rectangle {
            objectName: "moneyTextFade"
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.colors.surface }
            }
        }
    }
}
