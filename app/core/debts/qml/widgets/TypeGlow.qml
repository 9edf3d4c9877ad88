import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme

// The background glow of a debt card: the type's main colour fading out from the start edge (the right edge in
// right-to-left layouts). Fill the card with it; it clips to its own radius.
Rectangle {
    id: glow
    objectName: "typeGlow"
    property string type: "oneTime"
    readonly property string typeName: DebtStyle.typeName(type)
    readonly property color main: typeName === "open" ? Theme.kColors.open.accent
                                : typeName === "installment" ? Theme.kColors.installment.accent
                                : Theme.kColors.oneTime.accent
    readonly property real alpha: DebtStyle.glowAlpha(Theme.isDark)
    readonly property bool mirrored: L10n.rightToLeft

    function at(position: real): real { return mirrored ? 1 - position : position }

    Accessible.ignored: true
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: glow.at(DebtStyle.glowStops[0]); color: Qt.rgba(glow.main.r, glow.main.g, glow.main.b, glow.alpha) }
        GradientStop { position: glow.at(DebtStyle.glowStops[1]); color: Qt.rgba(glow.main.r, glow.main.g, glow.main.b, glow.alpha * 0.35) }
        GradientStop { position: glow.at(DebtStyle.glowStops[2]); color: Qt.rgba(glow.main.r, glow.main.g, glow.main.b, 0) }
    }
}
